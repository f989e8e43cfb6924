#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "members/member.h"
#include "members/member_sale.h"
#include "members/pin_prompt_dialog.h"
#include "payments/payment.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace members {
class CounterPanel;
}

namespace payments {

// The payment window (`收款窗口`): 应收, the way, 实收 (preset to what is open, typed digits
// replace it), the change as the cashier types, quick amounts, and part payments in several
// ways. Enter takes the last payment and closes; Esc goes back to the sale.
class PaymentDialog : public QDialog {
  Q_OBJECT
 public:
  // Whether the stored value may pay (the member's PIN, or the tick that the card was shown):
  // members::CounterPanel::AllowStoredValue.
  using StoredValueCheck =
      std::function<members::PinAnswer(QWidget *parent, bool cardShown, QString *problem)>;
  // member: the member of a member sale as stored now; offers 会员储值 up to the balance, once
  // allowStoredValue lets it. A card without a PIN gets the tick "已出示会员卡".
  PaymentDialog(const QString &totalAmount, const std::optional<members::Member> &member,
                StoredValueCheck allowStoredValue, QWidget *parent = nullptr);

  // The payments taken, one per way, once the window was accepted.
  const QList<Payment> &Payments() const { return m_payments; }
  // What the stored value pays (0 without it).
  qint64 StoredValueCents() const;
  // The stored value of a card without a PIN was let pay on the cashier's tick.
  bool CardShown() const { return m_cardShown; }

  // Enter / "确  定": the typed amount closes the sale.
  void Confirm();
  // "部分收款": the typed amount pays part; the window stays for the rest.
  void TakePart();

 private:
  bool Take(bool settleAll);
  void ShowOpen();
  void ShowChange();
  void ShowProblem(const QString &problem);
  qint64 OpenCents() const;

  qint64 m_totalCents;
  std::optional<members::Member> m_member;
  StoredValueCheck m_allowStoredValue;
  bool m_storedValueAllowed = false;
  bool m_cardShown = false;
  QCheckBox *m_cardShownBox = nullptr;
  QList<Payment> m_payments;
  QLabel *m_dueLabel;
  QLabel *m_openLabel;
  QComboBox *m_wayBox;
  QLineEdit *m_receivedBox;
  QLabel *m_changeLabel;
  QLabel *m_takenLabel;
  QLabel *m_problemLabel;
};

// The payment window at checkout for a sale of totalAmount: *charge receives the member part
// (with what the stored value pays), *taken the payments. False when the cashier went back
// to the sale or the member can no longer be served (the status bar says why).
bool TakeSalePayment(QWidget *parent, members::CounterPanel &counter, const QString &totalAmount,
                     std::optional<members::MemberCharge> *charge, QList<Payment> *taken);

// The status-bar addition after a paid checkout: the change to give, when there is any.
QString ChangeText(const QList<Payment> &payments);

}  // namespace payments
