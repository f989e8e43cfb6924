#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace ui {

// Content page 15: the login page. Only its "登  陆" button acts.
struct LoginPage {
  QWidget *page = nullptr;
  QWidget *loginPanel = nullptr;
  QComboBox *accountBox = nullptr;
  QLineEdit *passwordBox = nullptr;
  QCheckBox *rememberAccountBox = nullptr;
  QCheckBox *rememberPasswordBox = nullptr;
  QPushButton *loginButton = nullptr;
};

void BuildLoginPage(QWidget *page, LoginPage &p);

}  // namespace ui
