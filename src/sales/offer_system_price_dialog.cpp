/*
 * Gets a price for goods that have none and returns it as text. With seeCost a price worked out
 * from the purchase price is offered first; any answer but Yes leads to free entry, which repeats
 * until a price of zero or more is given or the input is cancelled.
 */
#include "sales/offer_system_price_dialog.h"

#include <QInputDialog>
#include <QMessageBox>

#include "store/value_text.h"

namespace sales {

std::optional<QString> OfferSystemPrice(QWidget *parent, const StockRecord &record,
                                        bool seeCost) {
  if (seeCost) {
    const QString systemPrice = store::NumberText(SystemPrice(record.purchasePrice));
    QMessageBox question(
        QMessageBox::Question, QStringLiteral("商品定价提示："),
        QStringLiteral("该商品尚未完成定价。系统自动定价为：") + systemPrice +
            QStringLiteral("元，若采用系统定价请点击“是”按钮，不采用则点击“否”按钮。"),
        QMessageBox::Yes | QMessageBox::No, parent);
    // Enter falls on No, which leads on to the entry below and does not cancel the pricing.
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes) return systemPrice;
  }

  QInputDialog input(parent);
  input.setWindowTitle(QStringLiteral("自定义商品价格"));
  input.setInputMode(QInputDialog::DoubleInput);
  input.setDoubleRange(-2147483647.0, 2147483647.0);
  input.setDoubleDecimals(6);
  const QString prompt = (seeCost ? QString() : UnpricedGoodsNotice + QLatin1Char('\n')) +
                        QStringLiteral("条码：") + record.barcode + QStringLiteral("    单位：") +
                        record.unit + QStringLiteral("    规格型号：") + record.packingSize +
                        QStringLiteral("\n商品名称：") + record.name +
                        QStringLiteral("\n自定义零售价：");
  input.setLabelText(prompt);
  for (;;) {
    if (input.exec() != QDialog::Accepted) return std::nullopt;
    // A float holds about seven significant digits, so 1234567.89 becomes 1234567.875 before it is
    // turned into text.
    const float price = static_cast<float>(input.doubleValue());
    // A negative price would pay the customer for taking the goods. Refused here rather than
    // by the box's range, so the cashier reads why instead of finding the minus sign ignored.
    if (price >= 0) return store::ShortNumberText(price);
    // Built from the unchanged prompt each time, so repeated refusals do not pile up messages.
    input.setLabelText(NegativePriceMessage + QLatin1Char('\n') + prompt);
    input.setDoubleValue(0);
  }
}

}  // namespace sales
