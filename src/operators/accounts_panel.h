#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace operators {

// The options page's group "操作员": the owner adds accounts, sets passwords, roles and
// switches accounts off. In a shop without accounts anyone adds the first one, which is an
// owner and is signed in at once.
class AccountsPanel : public QObject {
  Q_OBJECT
 public:
  AccountsPanel(ui::MainForm &form, store::Shop &shop, Session &session, QObject *parent = nullptr);

  // The accounts into the list (on entering the options page); only an owner sees them.
  void ShowAccounts();
  // "新增帐号".
  void AddAccount();
  // "修改密码": the account chosen in the list gets the typed password.
  void ChangePassword();
  // "设为店主", "设为收银员".
  void MakeOwner() { ChangeRole(Role::Owner); }
  void MakeCashier() { ChangeRole(Role::Cashier); }
  // "停用帐号" / "启用帐号".
  void SwitchOffOrOn();

 signals:
  // The first account was added and signed in.
  void FirstAccountAdded(const QString &account);

 private:
  void ChangeRole(Role role);
  // The account chosen in the list; empty (with the error said) when none is.
  QString ChosenAccount();
  void ClearPasswords();
  void ShowSwitchCaption();
  // Ends a change: the message on the status bar, the list read again.
  void Finish(const QString &failure, const QString &done);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  Session &m_session;
};

}  // namespace operators
