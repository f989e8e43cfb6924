/*
 * Connects the accounts page to the account functions: the buttons add an account, change a
 * password, set a role or switch an account off and on. Each action first checks the right to
 * manage accounts, then takes its input from the boxes or the chosen row. Once the store has
 * answered, Finish reloads the list, restores the choice and reports the result; a failed addition
 * only reports. The list's cells are also read back as input, for the account name and its state.
 * Actions that change the operator's own standing update the session before Finish, because the
 * reload depends on the session's rights.
 */
#include "operators/accounts_panel.h"

#include "operators/accounts.h"
#include "operators/rights_panel.h"
#include "store/clock.h"

namespace operators {

namespace {
const QString SwitchOffCaption = QStringLiteral("停用帐号");
const QString SwitchOnCaption = QStringLiteral("启用帐号");
const QString ActiveText = QStringLiteral("有效");
const QString SwitchedOffText = QStringLiteral("停用");
// These positions must match the order in which ShowAccounts fills a row: name, real name, role,
// state.
enum Column { NameColumn = 0, StateColumn = 3 };
}  // namespace

AccountsPanel::AccountsPanel(ui::MainForm &form, store::Shop &shop, Session &session,
                             QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::AccountsGroup &g = m_form.accounts;
  connect(g.addAccountButton, &QPushButton::clicked, this, &AccountsPanel::AddAccount);
  connect(g.changePasswordButton, &QPushButton::clicked, this, &AccountsPanel::ChangePassword);
  connect(g.makeOwnerButton, &QPushButton::clicked, this, &AccountsPanel::MakeOwner);
  connect(g.makeCashierButton, &QPushButton::clicked, this, &AccountsPanel::MakeCashier);
  connect(g.switchOffButton, &QPushButton::clicked, this, &AccountsPanel::SwitchOffOrOn);
  connect(g.accountList, &ui::ListView::CurrentRowChanged, this, &AccountsPanel::ShowSwitchCaption);
}

void AccountsPanel::ShowAccounts() {
  ui::ListView *list = m_form.accounts.accountList;
  // Cleared before the rights check, so an operator without the right is left with an empty list
  // and not with rows from before.
  list->Clear();
  ShowSwitchCaption();
  // Without accounts there is nothing to list, and the page reads nothing more than before.
  if (!m_session.AccountsExist() || !m_session.Allows(Right::ManageAccounts)) return;
  QList<QStringList> rows;
  for (const Account &a : ListAccounts(m_shop.db)) {
    QString state = a.active ? ActiveText : SwitchedOffText;
    // The lock mark goes behind the state text, which is why the state is tested with startsWith
    // elsewhere. A lock time that has passed adds no mark.
    if (a.lockedUntil.isValid() && store::Now() < a.lockedUntil)
      state += QStringLiteral("（锁定）");
    rows.append({a.name, a.realName, RoleText(a.role), state, a.loginCount, a.lastLogin});
  }
  list->Model()->SetRows(rows);
  ShowSwitchCaption();
}

void AccountsPanel::AddAccount() {
  if (RefusedWithout(m_session, Right::ManageAccounts, m_form.statusBar)) return;
  ui::AccountsGroup &g = m_form.accounts;
  // Nobody signed in while the check allowed it: this till works without accounts, and whoever
  // sets one up works under it from now on, with the role the database gave it (another till
  // may have added the first account a moment before).
  const bool settingUp = !m_session.SignedIn();
  // Trimmed here as well as in the store function, so the name used for signing in and in the
  // message equals the stored one.
  const QString name = g.accountNameBox->text().trimmed();
  Role stored = Role::Cashier;
  const QString failure =
      operators::AddAccount(m_shop.db, name, g.realNameBox->text(), g.passwordBox->text(),
                            g.confirmPasswordBox->text(), store::Now(), RunBesideTheWindow, &stored);
  // The passwords leave the boxes whatever the outcome; the names stay after a failure so that
  // they can be corrected.
  ClearPasswords();
  if (!failure.isEmpty()) {
    m_form.statusBar->setText(failure);
    return;
  }
  g.accountNameBox->clear();
  g.realNameBox->clear();
  if (settingUp) {
    // The session is complete before the signal goes out, so its receivers find the new operator
    // signed in. Finish comes later still, because ShowAccounts lists nothing while the session
    // knows of no accounts.
    m_session.SetAccountsExist(true);
    m_session.SignIn(name, stored);
    emit FirstAccountAdded(name);
  }
  QString done = QStringLiteral("提示：已新增%1帐号“%2”").arg(stored == Role::Owner ? QStringLiteral("店主") : QStringLiteral("收银员"), name);
  if (settingUp) done += QStringLiteral("，现在以此帐号工作；以后每次启动程序都需要登陆");
  Finish(QString(), done + QStringLiteral("。"));
}

void AccountsPanel::ChangePassword() {
  if (RefusedWithout(m_session, Right::ManageAccounts, m_form.statusBar)) return;
  const QString account = ChosenAccount();
  ui::AccountsGroup &g = m_form.accounts;
  const QString password = g.passwordBox->text();
  const QString confirmation = g.confirmPasswordBox->text();
  // Both texts are copied first, then the boxes are emptied even if no account is chosen.
  ClearPasswords();
  if (account.isEmpty()) return;
  Finish(operators::ChangePassword(m_shop.db, account, password, confirmation, RunBesideTheWindow),
         QStringLiteral("提示：帐号“%1”的密码已修改。").arg(account));
}

void AccountsPanel::ChangeRole(Role role) {
  if (RefusedWithout(m_session, Right::ManageAccounts, m_form.statusBar)) return;
  const QString account = ChosenAccount();
  if (account.isEmpty()) return;
  const QString failure = SetRole(m_shop.db, account, role);
  // Operators who change their own role work under it at once, and the reload in Finish already
  // goes by it. A refused change leaves the session alone.
  if (failure.isEmpty() && account == m_session.OperatorName()) m_session.SetRole(role);
  Finish(failure, QStringLiteral("提示：帐号“%1”已设为%2。").arg(account, RoleText(role)));
}

void AccountsPanel::SwitchOffOrOn() {
  if (RefusedWithout(m_session, Right::ManageAccounts, m_form.statusBar)) return;
  const QString account = ChosenAccount();
  if (account.isEmpty()) return;
  const ui::ListView *list = m_form.accounts.accountList;
  // The direction comes from the listed state, by the same test that sets the button's caption, so
  // a click does what the caption says. SetActive gets the wanted state and not a toggle, so a
  // repeated request does no harm.
  const bool switchOn =
      list->Model()->Cell(list->CurrentRow(), StateColumn).startsWith(SwitchedOffText);
  Finish(SetActive(m_shop.db, account, switchOn),
         QStringLiteral("提示：帐号“%1”已%2。")
             .arg(account, switchOn ? QStringLiteral("启用") : QStringLiteral("停用")));
}

// An empty result means that no row is chosen and the status bar already says so; callers just
// return.
QString AccountsPanel::ChosenAccount() {
  const ui::ListView *list = m_form.accounts.accountList;
  const int row = list->CurrentRow();
  if (row < 0) {
    m_form.statusBar->setText(QStringLiteral("错误：请先在操作员列表中选中一个帐号。"));
    return {};
  }
  return list->Model()->Cell(row, NameColumn);
}

void AccountsPanel::ClearPasswords() {
  m_form.accounts.passwordBox->clear();
  m_form.accounts.confirmPasswordBox->clear();
}

void AccountsPanel::ShowSwitchCaption() {
  const ui::ListView *list = m_form.accounts.accountList;
  const int row = list->CurrentRow();
  // Without a chosen row the button shows the switch-off caption.
  const bool off = row >= 0 && list->Model()->Cell(row, StateColumn).startsWith(SwitchedOffText);
  m_form.accounts.switchOffButton->setText(off ? SwitchOnCaption : SwitchOffCaption);
}

void AccountsPanel::Finish(const QString &failure, const QString &done) {
  // The name is read before ShowAccounts empties the list. It is looked up by name afterwards
  // because the reload may put the account in another row.
  const QString chosen = m_form.accounts.accountList->CurrentRow() >= 0
                             ? m_form.accounts.accountList->Model()->Cell(
                                   m_form.accounts.accountList->CurrentRow(), NameColumn)
                             : QString();
  ShowAccounts();
  // The same account stays chosen, so several changes to it follow one another.
  ui::ListView *list = m_form.accounts.accountList;
  for (int row = 0; row < list->RowCount(); ++row) {
    if (list->Model()->Cell(row, NameColumn) == chosen) list->SelectRow(row);
  }
  ShowSwitchCaption();
  m_form.statusBar->setText(failure.isEmpty() ? done : failure);
}

}  // namespace operators
