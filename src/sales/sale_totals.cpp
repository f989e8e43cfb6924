#include "sales/sale_totals.h"

#include <climits>

#include "store/value_text.h"

namespace sales {

QString LineSubtotal(const QString &priceText, const QString &quantityText) {
  const double price = store::ReadAmount(priceText);
  const int quantity = store::Truncate(store::ReadAmount(quantityText));
  return store::NumberText(store::RoundTo(price * quantity, 2));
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
