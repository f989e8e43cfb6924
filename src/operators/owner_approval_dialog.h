#pragma once

#include <QDialog>
#include <optional>

#include "operators/owner_approval.h"
#include "store/database.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace operators {

// The small window on the cashier's screen where an owner approves one action by choosing or
// typing their account and typing their password. It closes only on an approval or a cancel;
// a refused password is said inside it, and the password box is emptied.
class OwnerApprovalDialog : public QDialog {
  Q_OBJECT
 public:
  // action says what is asked, for the owner to read before approving.
  OwnerApprovalDialog(store::Database &db, const QString &action, QWidget *parent = nullptr);

  const std::optional<OwnerApproval> &Approval() const { return m_approval; }

 private:
  void Approve();

  store::Database &m_db;
  std::optional<OwnerApproval> m_approval;
  QLabel *m_actionLabel;
  QComboBox *m_accountBox;
  QLineEdit *m_passwordBox;
  QLabel *m_messageLabel;
  QPushButton *m_approveButton;
  QPushButton *m_cancelButton;
};

// The owner's approval for action, asked in the window: nothing when it was cancelled.
std::optional<OwnerApproval> AskOwnerApproval(QWidget *parent, store::Database &db,
                                              const QString &action);

}  // namespace operators
