#include "operators/session.h"

namespace operators {

void Session::SignIn(const QString &account, Role role) {
  m_account = account;
  m_role = role;
}

void Session::SignOut() {
  m_account.clear();
  m_role = Role::Cashier;
}

bool Session::Allows(Right right) const {
  if (!m_accountsExist) return true;
  return SignedIn() && RoleHasRight(m_role, right);
}

QString Session::Require(Right right) const { return Allows(right) ? QString() : NoRightMessage; }

}  // namespace operators
