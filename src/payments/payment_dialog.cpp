/*
 * Collects the payments for one sale until they cover its total, then hands them to the caller.
 * Confirm and TakePart both go through Take, which checks the typed amount, asks permission for
 * stored value and adds to m_payments; Confirm then closes the window, while TakePart has ShowOpen
 * preset what is left. The open amount is derived from m_payments each time, not stored.
 * TakeSalePayment runs the whole step: member check, window, then the stored-value part copied
 * into the member's charge.
 */
#include "payments/payment_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "members/counter_panel.h"
#include "members/member_sale.h"
#include "ui/controls.h"

namespace payments {

namespace {

QString MoneyCaption(qint64 cents) { return MoneyTextOfCents(cents) + QStringLiteral(" 元"); }

}  // namespace

PaymentDialog::PaymentDialog(const QString &totalAmount,
                             const std::optional<members::Member> &member,
                             StoredValueCheck allowStoredValue, QWidget *parent)
    : QDialog(parent),
      m_totalCents(Cents(totalAmount)),
      m_member(member),
      m_allowStoredValue(std::move(allowStoredValue)) {
  setObjectName(QStringLiteral("收款窗口"));
  setWindowTitle(QStringLiteral("收款"));
  setFixedSize(420, 330);
  ui::MakeLabel(this, QStringLiteral("应收标题"), QStringLiteral("应收："), 16, 16, 80, 40);
  m_dueLabel = ui::MakeLabel(this, QStringLiteral("应收标签"), MoneyCaption(m_totalCents), 96, 12,
                             308, 48);
  QFont large = m_dueLabel->font();
  large.setPointSize(22);
  large.setBold(true);
  m_dueLabel->setFont(large);
  ui::SetTextColour(m_dueLabel, QColor(200, 0, 0));
  m_openLabel = ui::MakeLabel(this, QStringLiteral("未收标签"), QString(), 96, 60, 308, 22);

  ui::MakeLabel(this, QStringLiteral("收款方式标题"), QStringLiteral("方式："), 16, 92, 80, 28);
  m_wayBox = ui::Make<QComboBox>(this, QStringLiteral("收款方式"), 96, 92, 160, 28);
  m_wayBox->addItems(PaymentWays(m_member.has_value()));
  // Only a member without a PIN gets this box; otherwise m_cardShownBox stays null, which Take
  // tests before reading it.
  if (m_member && !m_member->HasPin()) {
    m_cardShownBox = ui::MakeButton<QCheckBox>(this, members::CardShownAction,
                                               members::CardShownCaption, 264, 92, 140, 28);
    m_cardShownBox->setToolTip(QStringLiteral("此卡没有支付密码：顾客出示会员卡本身后才能用储值支付，"
                                              "只报手机号不行。"));
  }
  ui::MakeLabel(this, QStringLiteral("实收标题"), QStringLiteral("实收："), 16, 132, 80, 32);
  m_receivedBox = ui::Make<QLineEdit>(this, QStringLiteral("实收框"), 96, 132, 160, 32);
  QFont entry = m_receivedBox->font();
  entry.setPointSize(14);
  m_receivedBox->setFont(entry);
  auto *fifty = ui::MakeButton<QPushButton>(this, QStringLiteral("快捷50按钮"),
                                            QStringLiteral("50 (F5)"), 264, 132, 64, 32);
  auto *hundred = ui::MakeButton<QPushButton>(this, QStringLiteral("快捷100按钮"),
                                              QStringLiteral("100 (F6)"), 336, 132, 64, 32);
  ui::MakeLabel(this, QStringLiteral("找零标题"), QStringLiteral("找零："), 16, 172, 80, 32);
  m_changeLabel = ui::MakeLabel(this, QStringLiteral("找零标签"), QString(), 96, 172, 304, 32);
  m_changeLabel->setFont(entry);
  m_takenLabel = ui::MakeLabel(this, QStringLiteral("已收明细"), QString(), 16, 208, 388, 22);
  m_problemLabel = ui::MakeLabel(this, QStringLiteral("收款提示"), QString(), 16, 232, 388, 40);
  m_problemLabel->setWordWrap(true);
  ui::SetTextColour(m_problemLabel, QColor(255, 0, 0));

  auto *part = ui::MakeButton<QPushButton>(this, QStringLiteral("部分收款按钮"),
                                           QStringLiteral("部分收款"), 16, 282, 110, 34);
  auto *confirm = ui::MakeButton<QPushButton>(this, QStringLiteral("收款确认按钮"),
                                              QStringLiteral("确  定"), 176, 282, 110, 34);
  auto *back = ui::MakeButton<QPushButton>(this, QStringLiteral("收款返回按钮"),
                                           QStringLiteral("返回"), 294, 282, 110, 34);
  // Enter anywhere in the window confirms; the other buttons never take it.
  part->setAutoDefault(false);
  back->setAutoDefault(false);
  fifty->setAutoDefault(false);
  hundred->setAutoDefault(false);
  confirm->setDefault(true);

  connect(confirm, &QPushButton::clicked, this, &PaymentDialog::Confirm);
  connect(part, &QPushButton::clicked, this, &PaymentDialog::TakePart);
  connect(back, &QPushButton::clicked, this, &QDialog::reject);
  connect(fifty, &QPushButton::clicked, this, [this] { m_receivedBox->setText("50"); });
  connect(hundred, &QPushButton::clicked, this, [this] { m_receivedBox->setText("100"); });
  // Keys for the hand that holds the customer's note: the quick amounts, the next way of
  // payment; the focus stays in 实收 for digits and Enter.
  new QShortcut(QKeySequence(Qt::Key_F5), this, [fifty] { fifty->click(); });
  new QShortcut(QKeySequence(Qt::Key_F6), this, [hundred] { hundred->click(); });
  new QShortcut(QKeySequence(Qt::Key_F7), this, [this] {
    // The remainder wraps from the last way to the first: with five ways, index 4 goes to (4 + 1)
    // % 5 = 0.
    m_wayBox->setCurrentIndex((m_wayBox->currentIndex() + 1) % m_wayBox->count());
    m_receivedBox->selectAll();
    m_receivedBox->setFocus();
  });
  // Connected only after the ways are filled in, so ShowChange first runs from ShowOpen, when
  // every label it needs exists.
  connect(m_receivedBox, &QLineEdit::textChanged, this, &PaymentDialog::ShowChange);
  connect(m_wayBox, &QComboBox::currentIndexChanged, this, &PaymentDialog::ShowChange);
  ShowOpen();
}

// Sums what the payments settle, not what was handed over, so change does not count as paid. For a
// total of 8800 cents with 5000 taken in part, 3800 stay open.
qint64 PaymentDialog::OpenCents() const {
  qint64 paid = 0;
  for (const Payment &p : m_payments) paid += p.amountCents;
  return m_totalCents - paid;
}

qint64 PaymentDialog::StoredValueCents() const {
  qint64 cents = 0;
  for (const Payment &p : m_payments) {
    if (p.way == StoredValueWay) cents += p.amountCents;
  }
  return cents;
}

void PaymentDialog::ShowOpen() {
  const qint64 open = OpenCents();
  m_openLabel->setText(m_payments.isEmpty() ? QString()
                                            : QStringLiteral("未收：") + MoneyCaption(open));
  QStringList taken;
  for (const Payment &p : m_payments) taken.append(p.way + QStringLiteral(" ") + MoneyTextOfCents(p.amountCents));
  m_takenLabel->setText(taken.isEmpty() ? QString() : QStringLiteral("已收：") + taken.join("，"));
  // Preset and selected: the first digit the cashier types replaces it.
  m_receivedBox->setText(MoneyTextOfCents(open));
  m_receivedBox->selectAll();
  m_receivedBox->setFocus();
  // Called directly because textChanged is not emitted when the preset equals the text already in
  // the box.
  ShowChange();
}

void PaymentDialog::ShowChange() {
  const qint64 open = OpenCents();
  QString ignored;
  // Tries the typed text as a cash payment that closes the sale, without recording it. With 3800
  // cents open and 50 typed, the change shown is 12 yuan. The problem text is dropped, since a
  // half-typed amount is no mistake yet; the label shows a dash instead.
  const std::optional<Payment> cash =
      TakePayment(CashWay, m_receivedBox->text(), open, true, &ignored);
  if (m_wayBox->currentText() != CashWay) {
    m_changeLabel->setText(QStringLiteral("0 元"));
  } else if (cash) {
    m_changeLabel->setText(MoneyCaption(cash->changeCents));
  } else {
    m_changeLabel->setText(QStringLiteral("—"));
  }
}

void PaymentDialog::ShowProblem(const QString &problem) {
  m_problemLabel->setText(problem.isEmpty() ? QString() : QStringLiteral("错误：") + problem);
}

// Returns true when the payment was accepted, and false with m_payments unchanged when it was
// refused or cancelled. Every refusal resets payment and sets problem, so they all end in the same
// branch, which shows the text and selects the amount for retyping.
bool PaymentDialog::Take(bool settleAll) {
  const qint64 open = OpenCents();
  const QString way = m_wayBox->currentText();
  QString problem;
  std::optional<Payment> payment;
  if (open <= 0 && settleAll) {
    payment = Payment{way, 0, 0, 0};  // a sale of nothing: nothing to take
  } else {
    payment = TakePayment(way, m_receivedBox->text(), open, settleAll, &problem);
  }
  if (payment && way == StoredValueWay && m_member) {
    const qint64 balance = Cents(m_member->balance);
    // Earlier stored-value parts count too: with a balance of 50 yuan and 30 already taken,
    // another 25 makes 55 and is refused. This comes before the permission, so nobody is asked to
    // approve an amount the balance cannot cover.
    if (StoredValueCents() + payment->amountCents > balance) {
      problem = members::BalanceShort.arg(MoneyTextOfCents(balance),
                                          MoneyTextOfCents(StoredValueCents() + payment->amountCents));
      payment.reset();
    } else if (!m_storedValueAllowed) {
      const bool ticked = m_cardShownBox != nullptr && m_cardShownBox->isChecked();
      QString refusal;
      const members::PinAnswer allowed = m_allowStoredValue(this, ticked, &refusal);
      // Cancelling is no error: the window stays as it was, with no message and the typed amount
      // kept.
      if (allowed == members::PinAnswer::Cancelled) return false;
      if (allowed == members::PinAnswer::Refused) {
        problem = refusal;
        payment.reset();
      } else {
        m_storedValueAllowed = true;
        m_cardShown = ticked && !m_member->HasPin();
      }
    }
  }
  if (!payment) {
    ShowProblem(problem);
    m_receivedBox->selectAll();
    m_receivedBox->setFocus();
    return false;
  }
  ShowProblem(QString());
  // A sale of nothing closes without adding a zero payment to m_payments.
  if (open <= 0 && settleAll) return true;
  // One record per way: a second part in the same way adds to the first.
  for (Payment &p : m_payments) {
    if (p.way != payment->way) continue;
    // All three sums grow together, so change stays received minus amount. Cash of 20 yuan, then
    // 68 settled from a 70 note, gives amount 88, received 90 and change 2.
    p.amountCents += payment->amountCents;
    p.receivedCents += payment->receivedCents;
    p.changeCents += payment->changeCents;
    return true;
  }
  m_payments.append(*payment);
  return true;
}

void PaymentDialog::Confirm() {
  if (Take(true)) accept();
}

void PaymentDialog::TakePart() {
  if (Take(false)) ShowOpen();
}

// Returns false when the member check fails or the window is closed without confirming; *taken is
// written only after confirmation. Both charge and taken must point to real objects, as they are
// used without a null test.
bool TakeSalePayment(QWidget *parent, members::CounterPanel &counter, const QString &totalAmount,
                     std::optional<members::MemberCharge> *charge, QList<Payment> *taken) {
  std::optional<members::Member> member;
  if (!counter.CheckMemberForCheckout(totalAmount, charge, &member)) return false;
  PaymentDialog window(totalAmount, member,
                       [&counter, &member](QWidget *over, bool cardShown, QString *problem) {
                         // member is dereferenced safely because Take calls this only when the
                         // window was given a member. The references hold because the window ends
                         // before this function does.
                         return counter.AllowStoredValue(over, *member, cardShown, problem);
                       },
                       parent);
  if (window.exec() != QDialog::Accepted) return false;
  *taken = window.Payments();
  // Only the stored-value part goes into the charge: if 30 of 88 yuan came from the balance,
  // balancePayment is the text for 30. Without such a part these fields stay as
  // CheckMemberForCheckout left them.
  if (*charge && window.StoredValueCents() > 0) {
    (*charge)->payFromBalance = true;
    (*charge)->balancePayment = MoneyTextOfCents(window.StoredValueCents());
    (*charge)->cardShown = window.CardShown();
  }
  return true;
}

// Adds up the change of all payments and gives an empty text when there is none, so the caller can
// append the result unconditionally.
QString ChangeText(const QList<Payment> &payments) {
  qint64 change = 0;
  for (const Payment &p : payments) change += p.changeCents;
  if (change <= 0) return QString();
  return QStringLiteral("找零%1元。").arg(MoneyTextOfCents(change));
}

}  // namespace payments
