#pragma once

#include <QString>
#include <functional>

#include "operators/rights.h"

namespace store {
class Database;
}

// Who is working at this till. Owned by the main window and handed to every panel that
// writes documents, shows figures or does owner's work; the panels ask it, the rules below
// them only get the operator's name as data.
//
// With a database attached, every check reads the shop's accounts afresh: a role changed, an
// account switched off or locked at another till, or the first account added there, counts at
// this till's next action. Without one (rule tests) it answers from what it was told.
namespace operators {

class Session {
 public:
  void AttachDatabase(store::Database *db) { m_db = db; }
  // Called when a check finds that this till must show the login page: accounts now exist
  // and nobody is signed in here, or the signed-in account was switched off, locked or
  // removed elsewhere (then the session has already been signed out). reason is the
  // "错误：…" or "提示：…" to show there.
  void OnLoginNeeded(std::function<void(const QString &reason)> callback) {
    m_loginNeeded = std::move(callback);
  }

  // Without accounts the program works as it always did: every right, no operator's name.
  bool AccountsExist() const;
  void SetAccountsExist(bool exist) { m_accountsExist = exist; }

  void SignIn(const QString &account, Role role);
  void SignOut();
  bool SignedIn() const { return !m_account.isEmpty(); }
  // The account stored in a document's 操作员; empty in a shop without accounts.
  QString OperatorName() const { return m_accountsExist ? m_account : QString(); }
  Role CurrentRole() const;
  // The signed-in account's role changed on the options page.
  void SetRole(Role role) { m_role = role; }

  // While the till sells offline, every right but those UsableOffline is refused, to every
  // operator and with any approval: the server holds what they would change.
  void SetOffline(bool offline) { m_offline = offline; }
  bool Offline() const { return m_offline; }

  bool Allows(Right right) const;
  // The one check before every writing or revealing handler: the empty text when it may go
  // on, else NoRightMessage. Nobody signed in (the login page) may do nothing.
  QString Require(Right right) const;

 private:
  // Brings the cached state up to the store's; a store that cannot be read leaves the last
  // known state standing (the write that follows fails with its own message).
  void Refresh() const;

  store::Database *m_db = nullptr;
  std::function<void(const QString &)> m_loginNeeded;
  mutable bool m_accountsExist = false;
  mutable QString m_account;
  mutable Role m_role = Role::Cashier;
  bool m_offline = false;
};

}  // namespace operators
