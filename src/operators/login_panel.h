#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace operators {

// The login page (content page 15): the accounts to choose from, the password check, and
// the notices of its smaller buttons.
class LoginPanel : public QObject {
  Q_OBJECT
 public:
  LoginPanel(ui::MainForm &form, store::Shop &shop, Session &session, QObject *parent = nullptr);

  // Hides the ribbon and shows the login page with the active accounts, the remembered one
  // chosen, and message (why the login page is shown) when there is one. The window arranges
  // the page afterwards.
  void ShowLoginPage(const QString &message = QString());
  // "登  陆" (and Enter in the password box).
  void LogIn();
  // The signed-in operator leaves (change of shift, end of the program): 最后退出时间.
  void SignOut();

 signals:
  // The login went through; the sale page and the ribbon are shown.
  void SignedIn(const QString &account);
  // "退  出".
  void QuitRequested();

 private:
  void Say(const QString &text);
  void ShowTerms();

  ui::MainForm &m_form;
  store::Shop &m_shop;
  Session &m_session;
};

}  // namespace operators
