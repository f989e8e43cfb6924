#include "operators/owner_approval.h"

#include "operators/login.h"

namespace operators {

bool MayGoOn(const Session &session, Right right, const std::optional<OwnerApproval> &approval) {
  if (session.Offline() && !UsableOffline(right)) return false;
  // An approval is for the operator at the till: with nobody signed in there is nobody it
  // could let go on.
  return session.Allows(right) || (approval && !approval->owner.isEmpty() && session.SignedIn());
}

ApprovalCheck CheckOwnerApproval(store::Database &db, const QString &typedAccount,
                                 const QString &password, const QDateTime &moment,
                                 const SlowWork &run) {
  ApprovalCheck check;
  const QString name = typedAccount.trimmed();
  if (name.isEmpty()) {
    check.message = ChooseOwnerMessage;
    return check;
  }
  if (password.isEmpty()) {
    check.message = QStringLiteral("错误：请输入密码。");
    return check;
  }
  // No stored password is longer, and hashing a pasted page of text would only keep the till
  // waiting.
  if (password.size() > LongestPassword) {
    check.message = QStringLiteral("错误：密码最长%1个字符。").arg(LongestPassword);
    return check;
  }
  const std::optional<Account> found = FindAccount(db, name);
  if (!found) {
    check.message = WrongLoginMessage;
    return check;
  }
  // A cashier's account is refused before its password is checked: the window neither
  // approves with it nor tells whether the password typed was the cashier's.
  if (found->role != Role::Owner) {
    check.message = NotAnOwnerMessage;
    return check;
  }
  if (!found->active) {
    check.message = QStringLiteral("错误：帐号“%1”已停用，不能授权。").arg(name);
    return check;
  }
  const LoginResult result = CheckPasswordOf(db, *found, password, moment, run);
  if (!result.ok) {
    check.message = result.message;
    return check;
  }
  // The role is read again from the transaction that checked the password: another till may
  // have made the account a cashier meanwhile.
  if (result.account.role != Role::Owner || !result.account.active) {
    check.message = NotAnOwnerMessage;
    return check;
  }
  check.approval = OwnerApproval{result.account.name, moment};
  return check;
}

}  // namespace operators
