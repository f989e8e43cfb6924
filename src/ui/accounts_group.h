#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/list_view.h"

namespace ui {

// The options page's group "操作员": the accounts, the boxes of a new account or password,
// and the owner's changes to the account chosen in the list.
struct AccountsGroup {
  QGroupBox *group = nullptr;
  ListView *accountList = nullptr;
  QLineEdit *accountNameBox = nullptr;
  QLineEdit *realNameBox = nullptr;
  QLineEdit *passwordBox = nullptr;
  QLineEdit *confirmPasswordBox = nullptr;
  QPushButton *addAccountButton = nullptr;
  QPushButton *changePasswordButton = nullptr;
  QPushButton *makeOwnerButton = nullptr;
  QPushButton *makeCashierButton = nullptr;
  QPushButton *switchOffButton = nullptr;  // "停用帐号", or "启用帐号" for one switched off
  QLabel *hintLabel = nullptr;
};

void BuildAccountsGroup(QWidget *page, AccountsGroup &g);

}  // namespace ui
