#pragma once

#include <QDateTime>
#include <QString>

#include "operators/slow_work.h"
#include "store/database.h"

// Adding, changing and switching off members (the member form and its list menu). A PIN is
// hashed by the runner given (the window's keeps painting), before any transaction starts.
namespace members {

struct MemberForm {
  QString card;
  QString name;
  QString telephone;
  QString address;
  QString sex;
  QString memberClass;
  QString pin;  // empty: none (when adding) or unchanged (when changing)
};

// Who changes a member, and how far they may go: the class (and so the member's prices) and
// a new PIN are the owner's; other fields anyone who serves members may correct.
struct MemberEditor {
  QString operatorName;
  bool mayChangeClassAndPin = true;
  QDateTime time;  // of the change; the clock's now when not given
};

// The form's texts checked in order; the empty text when all are acceptable.
QString CheckMemberForm(const MemberForm &form);

// A new member with zero counters, valid, registered at time, and its 操作记录
// (RegistrationAction) naming the operator. Refused when the card number is taken. Returns the
// empty text, or the reason; then nothing was stored.
QString AddMember(store::Database &db, const MemberForm &form, const QDateTime &time,
                  const QString &operatorName = QString(),
                  const operators::SlowWork &run = operators::RunHere);
// Changes the member of rowid: the card number stays (documents and records name it); a PIN
// given replaces the stored one, lifts a lock-out of the stored value and writes its 操作记录
// (PinResetAction, without the PIN). Counters are not touched. An editor who may not change
// class and PIN is refused (nothing stored) when the form changes either.
QString SaveMember(store::Database &db, qint64 rowid, const MemberForm &form,
                   const MemberEditor &editor = {},
                   const operators::SlowWork &run = operators::RunHere);
// 有效性 "真" or "假".
QString SetMemberValidity(store::Database &db, qint64 rowid, bool valid);

inline const QString RegistrationAction = QStringLiteral("登记会员");
inline const QString PinResetAction = QStringLiteral("重置会员密码");
inline const QString ClassAndPinOwnerOnly =
    QStringLiteral("当前操作员不能修改会员类别或重设支付密码，请店主修改。");
inline const QString CardTaken = QStringLiteral("会员账号%1已被使用。");
inline const QString MemberGone = QStringLiteral("找不到该会员，可能已被删除。");

}  // namespace members
