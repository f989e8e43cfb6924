#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "operators/session.h"
#include "operators/slow_work.h"
#include "store/database.h"

// Some counter actions a cashier may not do alone, yet an owner standing at the till may allow
// them for the sale in hand by typing their own password on the cashier's screen. The rule of
// whether such an action goes on lives here, once; the window that asks lives beside it.
namespace operators {

// An owner's word for one action, as the password check gave it.
struct OwnerApproval {
  QString owner;   // the approving owner's account
  QDateTime time;  // when the password was checked
};

// The one rule: the action needing right goes on when the signed-in operator holds it (every
// operator does in a shop without accounts), or with an owner's approval.
bool MayGoOn(const Session &session, Right right, const std::optional<OwnerApproval> &approval);

struct ApprovalCheck {
  std::optional<OwnerApproval> approval;  // set when the password approves
  QString message;                        // "错误：…" when it does not
};

// Checks an owner's password for an approval at moment. Only an active owner account that is
// not locked out approves; a wrong password counts toward that account's lock-out exactly as
// at the login, so the window cannot be used to guess the owner's password. Nothing of the
// account's logins changes.
ApprovalCheck CheckOwnerApproval(store::Database &db, const QString &account,
                                 const QString &password, const QDateTime &moment,
                                 const SlowWork &run = RunHere);

inline const QString NotAnOwnerMessage = QStringLiteral("错误：只有店主帐号才能授权。");
inline const QString ChooseOwnerMessage = QStringLiteral("错误：请选择店主帐号。");

}  // namespace operators
