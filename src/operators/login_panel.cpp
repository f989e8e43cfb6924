/*
 * Drives the login page and ties its outcome to the session. ShowLoginPage refills the page and
 * hides the ribbon; LogIn checks the typed account, signs the session in and opens the sale page;
 * SignOut ends the session and records the time. Messages go through Say, which puts them on the
 * page and on the status bar, where they stay readable after the page changes.
 */
#include "operators/login_panel.h"

#include <QMessageBox>

#include "operators/login.h"
#include "store/clock.h"

namespace operators {

namespace {
const QString AskTheOwner =
    QStringLiteral("提示：帐号由店主在“选项”页的“操作员”中添加，忘记密码时也请店主重设。");
}

LoginPanel::LoginPanel(ui::MainForm &form, store::Shop &shop, Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::LoginPage &p = m_form.login;
  connect(p.loginButton, &QPushButton::clicked, this, &LoginPanel::LogIn);
  connect(p.passwordBox, &QLineEdit::returnPressed, this, &LoginPanel::LogIn);
  connect(p.exitButton, &QPushButton::clicked, this, &LoginPanel::QuitRequested);
  // Registering and finding a password share one notice, since neither can be done from this page.
  connect(p.registerButton, &QPushButton::clicked, this, [this] { Say(AskTheOwner); });
  connect(p.findPasswordButton, &QPushButton::clicked, this, [this] { Say(AskTheOwner); });
  connect(p.termsButton, &QPushButton::clicked, this, &LoginPanel::ShowTerms);
}

void LoginPanel::ShowLoginPage(const QString &message) {
  ui::LoginPage &p = m_form.login;
  const QString remembered = RememberedAccount(m_shop.db);
  p.accountBox->clear();
  for (const Account &account : ListAccounts(m_shop.db)) {
    if (account.active) p.accountBox->addItem(account.name);
  }
  // findText gives -1 when the remembered name is not in the list, which leaves no entry chosen
  // instead of the first one added.
  p.accountBox->setCurrentIndex(p.accountBox->findText(remembered));
  // The box can hold typed text that belongs to no entry, so it is emptied separately when nobody
  // is remembered.
  if (remembered.isEmpty()) p.accountBox->setEditText(QString());
  p.rememberAccountBox->setChecked(!remembered.isEmpty());
  p.rememberPasswordBox->setChecked(false);
  p.passwordBox->clear();
  p.messageLabel->clear();
  m_form.ribbonTabs->setVisible(false);
  m_form.contentPages->setCurrentIndex(ui::LoginPageIndex);
  // Comes after the label was cleared above; the other way round the reason for showing the page
  // would be lost.
  if (!message.isEmpty()) Say(message);
  // The cursor goes to the first thing still to be filled in: the account, or the password when
  // the account is already chosen.
  if (remembered.isEmpty()) {
    p.accountBox->setFocus();
  } else {
    p.passwordBox->setFocus();
  }
}

void LoginPanel::LogIn() {
  ui::LoginPage &p = m_form.login;
  // A shop without accounts has nobody to check: the button only opens the sale page.
  if (!m_session.AccountsExist()) {
    m_form.contentPages->setCurrentIndex(ui::SalesPageIndex);
    m_form.ribbonTabs->setVisible(true);
    return;
  }
  // Taken out of the box at once: the password is not left on the screen for the next one.
  const QString password = p.passwordBox->text();
  p.passwordBox->clear();
  // Disabled while the check runs, so a second click cannot start another check that would count
  // as a further try.
  p.loginButton->setEnabled(false);
  const LoginResult result =
      operators::LogIn(m_shop.db, p.accountBox->currentText(), password,
                       p.rememberAccountBox->isChecked(), store::Now(), RunBesideTheWindow);
  p.loginButton->setEnabled(true);
  if (!result.ok) {
    Say(result.message);
    // The account stays chosen and only the password has to be typed again.
    p.passwordBox->setFocus();
    return;
  }
  // The session is signed in before the ribbon appears and before SignedIn is emitted, so whatever
  // reacts to them finds the operator and role in place. The name and role come from the record
  // read during the check, not from the typed text.
  m_session.SignIn(result.account.name, result.account.role);
  p.messageLabel->clear();
  m_form.ribbonTabs->setVisible(true);
  m_form.contentPages->setCurrentIndex(ui::SalesPageIndex);
  emit SignedIn(result.account.name);
}

void LoginPanel::SignOut() {
  if (!m_session.SignedIn()) return;
  // The name is taken before the session ends, because the logout record needs it afterwards.
  const QString account = m_session.OperatorName();
  m_session.SignOut();
  // Written after the session has ended: if the database refuses, the operator is signed out all
  // the same and only the status bar tells of it.
  const QString failure = RecordLogout(m_shop.db, account, store::Now());
  if (!failure.isEmpty()) m_form.statusBar->setText(failure);
}

void LoginPanel::Say(const QString &text) {
  m_form.login.messageLabel->setText(text);
  m_form.statusBar->setText(text);
}

void LoginPanel::ShowTerms() {
  QMessageBox box(
      QMessageBox::NoIcon, QStringLiteral("声明条款"),
      QStringLiteral("本软件供商店内部收银和记帐使用。\n\n"
                     "帐号由店主添加和管理，请勿把密码告诉他人；每张单据都记下"
                     "开单的操作员。\n密码只以加密后的校验值保存，程序不保存、不显示"
                     "密码本身。\n\n数据保存在本机（或店内服务器）上，请店主定期备份。"),
      QMessageBox::Ok, m_form.login.page->window());
  box.setObjectName(QStringLiteral("声明条款"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace operators
