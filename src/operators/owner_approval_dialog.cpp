/*
 * Builds and runs the modal window in which an owner approves one action. AskOwnerApproval opens
 * it and waits; each press of the button or Enter goes through Approve, which leaves the decision
 * to CheckOwnerApproval. A refusal keeps the window open for another try, while an approval is
 * stored in the dialog before it closes and is then handed to the caller.
 */
#include "operators/owner_approval_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "operators/accounts.h"
#include "store/clock.h"
#include "ui/controls.h"

namespace operators {

OwnerApprovalDialog::OwnerApprovalDialog(store::Database &db, const QString &action,
                                         QWidget *parent)
    : QDialog(parent),
      m_db(db),
      m_actionLabel(new QLabel(this)),
      m_accountBox(new QComboBox(this)),
      m_passwordBox(new QLineEdit(this)),
      m_messageLabel(new QLabel(this)),
      m_approveButton(new QPushButton(QStringLiteral("授  权"), this)),
      m_cancelButton(new QPushButton(QStringLiteral("取  消"), this)) {
  setObjectName(QStringLiteral("店主授权"));
  setWindowTitle(QStringLiteral("店主授权"));
  setModal(true);

  auto *heading = new QLabel(QStringLiteral("此项操作需要店主授权，请店主输入密码："), this);
  heading->setTextFormat(Qt::PlainText);
  m_actionLabel->setObjectName(QStringLiteral("授权事项"));
  // Plain text keeps Qt from reading the caller's wording as markup, so the owner sees the action
  // exactly as it was passed in.
  m_actionLabel->setTextFormat(Qt::PlainText);
  m_actionLabel->setWordWrap(true);
  m_actionLabel->setText(action);
  m_actionLabel->setFrameShape(QFrame::StyledPanel);
  m_actionLabel->setMargin(6);

  m_accountBox->setObjectName(QStringLiteral("授权帐号框"));
  // Editable, so a name outside the list can be typed as well. The list is therefore only a
  // convenience, and the account's role and state are checked again on approval.
  m_accountBox->setEditable(true);
  for (const Account &account : ListAccounts(db)) {
    if (account.active && account.role == Role::Owner) m_accountBox->addItem(account.name);
  }
  // The first owner is preselected; with no active owner the index is -1 and the box starts empty.
  m_accountBox->setCurrentIndex(m_accountBox->count() > 0 ? 0 : -1);
  m_passwordBox->setObjectName(QStringLiteral("授权密码框"));
  m_passwordBox->setEchoMode(QLineEdit::Password);

  m_messageLabel->setObjectName(QStringLiteral("授权提示"));
  m_messageLabel->setTextFormat(Qt::PlainText);
  m_messageLabel->setWordWrap(true);
  ui::SetTextColour(m_messageLabel, QColor(255, 0, 0));

  m_approveButton->setObjectName(QStringLiteral("授权按钮"));
  m_cancelButton->setObjectName(QStringLiteral("取消授权按钮"));
  // Enter in the password box approves; no button answers Enter on its own, so one Enter
  // never checks the password twice.
  for (QPushButton *button : {m_approveButton, m_cancelButton}) {
    // Push buttons inside a QDialog are auto-default unless told otherwise, so this has to be
    // switched off on both, the cancel button included.
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  auto *form = new QFormLayout();
  form->addRow(QStringLiteral("店主帐号："), m_accountBox);
  form->addRow(QStringLiteral("店主密码："), m_passwordBox);
  auto *buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(m_approveButton);
  buttons->addWidget(m_cancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(m_actionLabel);
  layout->addLayout(form);
  layout->addWidget(m_messageLabel);
  layout->addLayout(buttons);
  setMinimumWidth(380);

  connect(m_approveButton, &QPushButton::clicked, this, &OwnerApprovalDialog::Approve);
  connect(m_passwordBox, &QLineEdit::returnPressed, this, &OwnerApprovalDialog::Approve);
  // Cancelling ends exec with Rejected, which AskOwnerApproval turns into an empty result.
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The account is usually chosen already, so typing can start with the password.
  m_passwordBox->setFocus();
}

void OwnerApprovalDialog::Approve() {
  // Taken out of the box at once, so it is not left on the cashier's screen.
  const QString password = m_passwordBox->text();
  m_passwordBox->clear();
  // Stays disabled until the check returns, so that another click meanwhile does not start a
  // second one.
  m_approveButton->setEnabled(false);
  const ApprovalCheck check = CheckOwnerApproval(m_db, m_accountBox->currentText(), password,
                                                 store::Now(), RunBesideTheWindow);
  m_approveButton->setEnabled(true);
  // An empty approval is the only sign of refusal. The dialog stays open, and since the password
  // box was emptied above, the owner types the password afresh.
  if (!check.approval) {
    m_messageLabel->setText(check.message);
    m_passwordBox->setFocus();
    return;
  }
  // Must be set before accept, because the caller reads it as soon as exec returns.
  m_approval = check.approval;
  accept();
}

// Blocks until the window closes. The dialog lives on the stack here, so the approval is copied
// into the returned optional before the dialog and its member are destroyed.
std::optional<OwnerApproval> AskOwnerApproval(QWidget *parent, store::Database &db,
                                              const QString &action) {
  OwnerApprovalDialog dialog(db, action, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Approval();
}

}  // namespace operators
