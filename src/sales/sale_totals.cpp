#include "sales/sale_totals.h"

#include <climits>

#include "store/exact_money.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"

namespace sales {

QString LineSubtotal(const QString &priceText, const QString &quantityText) {
  // In thousandths: through single precision 2000 × 199.99 came to 399980.01.
  const qint64 price = store::ReadThousandths(priceText);
  const qint64 quantity = store::Truncate(store::ReadDouble(quantityText));
  return store::ThousandthsText(store::RoundedToCents(price * quantity));
}

QString LineSubtotal(const QString &priceText, const QString &quantityText, bool weighed) {
  if (!weighed) return LineSubtotal(priceText, quantityText);
  return store::ThousandthsText(
      weighed::ChargeOfWeight(store::ReadThousandths(priceText), store::ReadThousandths(quantityText)));
}

QString RaisedQuantity(const QString &quantityText) {
  // A typed quantity already at the integer limit stays there instead of wrapping round.
  const int quantity = store::ReadInteger(quantityText);
  return store::IntegerText(quantity == INT_MAX ? quantity : quantity + 1);
}

QString SaleTotalAmountText(const QStringList &subtotalTexts) {
  store::MoneySum total;
  for (const QString &subtotal : subtotalTexts) total.Add(store::ReadDouble(subtotal));
  return store::MoneyText(total.Value());
}

QString SaleTotalQuantityText(const QStringList &quantityTexts) {
  // Summed wide, so a few huge typed quantities cannot wrap round into a negative total.
  qint64 total = 0;
  for (const QString &quantity : quantityTexts) total += store::ReadInteger(quantity);
  return store::IntegerText(total);
}

}  // namespace sales
