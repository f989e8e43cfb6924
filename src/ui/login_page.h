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
  QWidget *登陆图片框 = nullptr;
  QComboBox *组合框10 = nullptr;
  QLineEdit *编辑框11 = nullptr;
  QCheckBox *选择框13 = nullptr;
  QCheckBox *选择框11 = nullptr;
  QPushButton *登陆按钮 = nullptr;
};

void BuildLoginPage(QWidget *page, LoginPage &p);

}  // namespace ui
