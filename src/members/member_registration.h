#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// Adding, changing and switching off members (the member form and its list menu).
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

// The form's texts checked in order; the empty text when all are acceptable.
QString CheckMemberForm(const MemberForm &form);

// A new member with zero counters, valid, registered at time. Refused when the card number
// is taken. Returns the empty text, or the reason; then nothing was stored.
QString AddMember(store::Database &db, const MemberForm &form, const QDateTime &time);
// Changes the member of rowid: the card number stays (documents and records name it); a PIN
// given replaces the stored one. Counters are not touched.
QString SaveMember(store::Database &db, qint64 rowid, const MemberForm &form);
// 有效性 "真" or "假".
QString SetMemberValidity(store::Database &db, qint64 rowid, bool valid);

inline const QString CardTaken = QStringLiteral("会员账号%1已被使用。");
inline const QString MemberGone = QStringLiteral("找不到该会员，可能已被删除。");

}  // namespace members
