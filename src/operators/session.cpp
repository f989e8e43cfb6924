/*
 * Answers what the operator at this till may do from a cached account name, role and
 * accounts-exist flag. AccountsExist, CurrentRole and Allows call Refresh first, and Refresh may
 * sign the session out before they answer, so these const calls can change state and run the login
 * callback. Require turns the answer of Allows into a message.
 */
#include "operators/session.h"

#include "operators/account_state.h"
#include "operators/accounts.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/offline_switch.h"

namespace operators {

void Session::SignIn(const QString &account, Role role) {
  m_account = account;
  m_role = role;
}

void Session::SignOut() {
  m_account.clear();
  m_role = Role::Cashier;
}

void Session::Refresh() const {
  if (m_db == nullptr) return;
  const bool hadAccounts = m_accountsExist;
  std::optional<AccountState> state;
  try {
    if (!m_account.isEmpty()) {
      state = ReadAccountState(*m_db, m_account);
      // A signed-in name implies accounts, even when its own was just deleted: Allows then refuses
      // instead of granting every right as in a shop without accounts.
      m_accountsExist = true;
    } else {
      m_accountsExist = AnyAccount(*m_db);
    }
  } catch (const store::DbError &) {
    return;
  }
  QString reason;
  if (m_account.isEmpty()) {
    // Told once, when another till adds the first account; from then on this till is like
    // any other with accounts.
    if (m_accountsExist && !hadAccounts) reason = QStringLiteral("提示：本店已设操作员帐号，请先登陆。");
  } else if (!state) {
    reason = QStringLiteral("错误：帐号“%1”已被删除，请重新登陆。").arg(m_account);
  } else if (!state->active) {
    reason = QStringLiteral("错误：帐号“%1”已停用，请与店主联系。").arg(m_account);
  } else if (state->lockedUntil.isValid() && store::Now() < state->lockedUntil) {
    reason = QStringLiteral("错误：帐号“%1”已锁定，请稍后重新登陆，或请店主重设密码。").arg(m_account);
  } else {
    m_role = state->role;
  }
  if (reason.isEmpty()) return;
  // Signed out before the callback runs, so whatever it asks finds no operator; reason already
  // holds the name.
  m_account.clear();
  m_role = Role::Cashier;
  if (m_loginNeeded) m_loginNeeded(reason);
}

bool Session::AccountsExist() const {
  Refresh();
  return m_accountsExist;
}

Role Session::CurrentRole() const {
  Refresh();
  return m_role;
}

bool Session::Allows(Right right) const {
  if (m_offline && !UsableOffline(right)) return false;
  Refresh();
  if (!m_accountsExist) return true;
  return SignedIn() && RoleHasRight(m_role, right);
}

QString Session::Require(Right right) const {
  // Tested before Allows so that the answer is OfflineRefusal, not NoRightMessage.
  if (m_offline && !UsableOffline(right)) return QStringLiteral("错误：") + store::OfflineRefusal;
  return Allows(right) ? QString() : NoRightMessage;
}

}  // namespace operators
