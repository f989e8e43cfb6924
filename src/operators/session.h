#pragma once

#include <QString>

#include "operators/rights.h"

// Who is working at this till. Owned by the main window and handed to every panel that
// writes documents or does owner's work; the panels ask it, the rules below them only get
// the operator's name as data.
namespace operators {

class Session {
 public:
  // Without accounts the program works as it always did: every right, no operator's name.
  bool AccountsExist() const { return m_accountsExist; }
  void SetAccountsExist(bool exist) { m_accountsExist = exist; }

  void SignIn(const QString &account, Role role);
  void SignOut();
  bool SignedIn() const { return !m_account.isEmpty(); }
  // The account stored in a document's 操作员; empty in a shop without accounts.
  QString OperatorName() const { return m_accountsExist ? m_account : QString(); }
  Role CurrentRole() const { return m_role; }
  // The signed-in account's role changed on the options page.
  void SetRole(Role role) { m_role = role; }

  bool Allows(Right right) const;
  // The one check before owner's work: the empty text when it may go on, else
  // NoRightMessage. Nobody signed in (the login page) may do nothing.
  QString Require(Right right) const;

 private:
  bool m_accountsExist = false;
  QString m_account;
  Role m_role = Role::Cashier;
};

}  // namespace operators
