/*
 * Adds up the purchase list for the labels under it and for the stored document. The money text
 * has a single source, PurchaseMoneyText, so the amount on screen and the 总金额 in the header agree.
 */
#include "purchasing/purchase_totals.h"

#include "store/value_text.h"

namespace purchasing {

double PurchaseMoneyTotal(const QList<PurchaseLine> &lines) {
  store::MoneySum total;
  for (const PurchaseLine &line : lines) {
    // With lines of 10.5 and 15 and a gift of 8 the total is 25.5.
    if (!IsGift(line)) total.Add(store::ReadDouble(line.value(LineTotalColumn)));
  }
  return total.Value();
}

QString PurchaseMoneyText(const QList<PurchaseLine> &lines) {
  return store::MoneyText(PurchaseMoneyTotal(lines));
}

qint64 PurchaseQuantityTotal(const QList<PurchaseLine> &lines) {
  // Summed wide: two lines of two thousand million must not wrap round to a negative count.
  qint64 quantity = 0;
  // Gifts count here because they arrive as goods too, though they cost nothing.
  for (const PurchaseLine &line : lines) quantity += store::ReadInteger(line.value(QuantityColumn));
  return quantity;
}

TotalsTexts PurchaseTotals(const QList<PurchaseLine> &lines) {
  return {QStringLiteral("品类： ") + store::IntegerText(int(lines.size())),
          QStringLiteral("数量：") + store::IntegerText(PurchaseQuantityTotal(lines)),
          QStringLiteral("合计： ") + PurchaseMoneyText(lines) +
              QStringLiteral(" 元")};
}

// Differs from PurchaseTotals in the label wording only; the figures are computed the same way.
TotalsTexts DeleteTotals(const QList<PurchaseLine> &lines) {
  return {QStringLiteral("品类数：") + store::IntegerText(int(lines.size())),
          QStringLiteral("数量：") + store::IntegerText(PurchaseQuantityTotal(lines)),
          QStringLiteral("总合计：") + PurchaseMoneyText(lines) +
              QStringLiteral(" 元")};
}

}  // namespace purchasing
