/*
 * Builds the discount window and keeps a line of explanation in step with what is typed. The
 * constructor lays out the two forms, the input box, the reasons and the buttons, then connects
 * them so that a change of text or of form runs ShowMeaning. Bad input does not stop the window
 * from being accepted: the caller looks at RemoveAsked first, then reads ByRate, Typed and Reason
 * and checks them itself. The amount passed in serves only the preview.
 */
#include "discounts/discount_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "discounts/counter_discount.h"
#include "discounts/discount_terms.h"
#include "store/exact_money.h"

namespace discounts {

DiscountDialog::DiscountDialog(bool onLine, const QString &what, qint64 amount, bool hasOne,
                               QWidget *parent)
    : QDialog(parent), m_onLine(onLine), m_amount(amount) {
  setObjectName(QStringLiteral("折扣窗口"));
  setWindowTitle(onLine ? QStringLiteral("单品折扣") : QStringLiteral("整单折扣"));
  auto *layout = new QVBoxLayout(this);
  auto *whatLabel = new QLabel(what, this);
  whatLabel->setObjectName(QStringLiteral("折扣对象标签"));
  whatLabel->setTextFormat(Qt::PlainText);
  layout->addWidget(whatLabel);

  auto *forms = new QHBoxLayout();
  // Both radio buttons have the dialog as parent, so Qt makes them exclusive; checking this one
  // makes the rate the starting form.
  m_rateRadio = new QRadioButton(QStringLiteral("按折扣（9折 或 10%）"), this);
  m_rateRadio->setObjectName(QStringLiteral("按折扣单选框"));
  m_rateRadio->setChecked(true);
  m_moneyRadio = new QRadioButton(onLine ? QStringLiteral("改为新单价") : QStringLiteral("减去金额"), this);
  m_moneyRadio->setObjectName(QStringLiteral("按金额单选框"));
  forms->addWidget(m_rateRadio);
  forms->addWidget(m_moneyRadio);
  layout->addLayout(forms);

  auto *form = new QFormLayout();
  m_termsBox = new QLineEdit(this);
  m_termsBox->setObjectName(QStringLiteral("折扣输入框"));
  m_termsBox->setPlaceholderText(QStringLiteral("9折、9.5折、95折 或 10%"));
  form->addRow(QStringLiteral("折扣："), m_termsBox);
  m_meaningLabel = new QLabel(this);
  m_meaningLabel->setObjectName(QStringLiteral("折扣说明标签"));
  m_meaningLabel->setTextFormat(Qt::PlainText);
  form->addRow(QString(), m_meaningLabel);
  m_reasonBox = new QComboBox(this);
  m_reasonBox->setObjectName(QStringLiteral("折扣原因框"));
  // A combo box filled this way starts on its first entry, so Reason() returns a listed reason
  // even if the cashier never opens the list.
  m_reasonBox->addItems(DiscountReasons());
  form->addRow(QStringLiteral("原因："), m_reasonBox);
  layout->addLayout(form);

  auto *buttons = new QHBoxLayout();
  m_okButton = new QPushButton(QStringLiteral("确定"), this);
  m_okButton->setObjectName(QStringLiteral("折扣确定按钮"));
  m_okButton->setDefault(true);
  m_removeButton = new QPushButton(QStringLiteral("去掉折扣"), this);
  m_removeButton->setObjectName(QStringLiteral("去掉折扣按钮"));
  m_removeButton->setVisible(hasOne);
  m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
  m_cancelButton->setObjectName(QStringLiteral("折扣取消按钮"));
  buttons->addStretch();
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_removeButton);
  buttons->addWidget(m_cancelButton);
  layout->addLayout(buttons);

  connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Removal ends in Accepted just as 确定 does; m_remove, set before accept(), is what tells the two
  // apart.
  connect(m_removeButton, &QPushButton::clicked, this, [this] {
    m_remove = true;
    accept();
  });
  connect(m_termsBox, &QLineEdit::textChanged, this, &DiscountDialog::ShowMeaning);
  // One connection covers both buttons: choosing either one toggles the rate button, to true or to
  // false.
  connect(m_rateRadio, &QRadioButton::toggled, this, [this](bool byRate) {
    m_termsBox->setPlaceholderText(byRate ? QStringLiteral("9折、9.5折、95折 或 10%")
                                          : QStringLiteral("金额，例如 8.50"));
    ShowMeaning();
  });
  // Neither signal has fired since the connections were made, so the hint for the empty box is put
  // up here.
  ShowMeaning();
  m_termsBox->setFocus();
}

bool DiscountDialog::ByRate() const { return m_rateRadio->isChecked(); }
QString DiscountDialog::Typed() const { return m_termsBox->text(); }
QString DiscountDialog::Reason() const { return m_reasonBox->currentText(); }

void DiscountDialog::ShowMeaning() {
  const QString typed = m_termsBox->text().trimmed();
  if (typed.isEmpty()) {
    m_meaningLabel->setText(ByRate() ? QStringLiteral("9折 = 优惠10%；95折 = 9.5折 = 优惠5%")
                                     : QString());
    return;
  }
  // Money gets no preview, only the reading error while the text can't be read. Whether it is too
  // high for the price or the sale is not checked here.
  if (!ByRate()) {
    QString error;
    const std::optional<qint64> money = ReadTypedMoney(typed, &error);
    m_meaningLabel->setText(money ? QString() : error);
    return;
  }
  // For an amount of 20000 with 9折 typed, pay is 9000 and the label ends in 18.00.
  const RateReading rate = ReadDiscountRate(typed);
  if (!rate.pay) {
    m_meaningLabel->setText(rate.error);
    return;
  }
  // The other form beside the one typed, and what the customer then pays.
  m_meaningLabel->setText(QStringLiteral("%1，折后 %2").arg(
      BothFormsText(*rate.pay), store::CentsTextOfThousandths(AmountAtRate(m_amount, *rate.pay))));
}

}  // namespace discounts
