#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace ui {

// Content page 15: the login page, shown at start-up once the shop has accounts.
struct LoginPage {
  QWidget *page = nullptr;
  QWidget *loginPanel = nullptr;
  QComboBox *accountBox = nullptr;
  QLineEdit *passwordBox = nullptr;
  QCheckBox *rememberAccountBox = nullptr;
  QCheckBox *rememberPasswordBox = nullptr;  // never ticked: passwords are not kept
  QPushButton *loginButton = nullptr;
  QPushButton *exitButton = nullptr;
  QPushButton *registerButton = nullptr;
  QPushButton *findPasswordButton = nullptr;
  QPushButton *termsButton = nullptr;
  QLabel *messageLabel = nullptr;  // why the last login failed, or a hint
};

void BuildLoginPage(QWidget *page, LoginPage &p);

}  // namespace ui
