#include "purchasing/purchase_totals.h"

#include "store/value_text.h"

namespace purchasing {

float PurchaseMoneyTotal(const QList<PurchaseLine> &lines) {
  float total = 0;
  for (const PurchaseLine &line : lines) {
    if (!IsGift(line)) total += store::ReadAmount(line.value(LineTotalColumn));
  }
  return total;
}

int PurchaseQuantityTotal(const QList<PurchaseLine> &lines) {
  int quantity = 0;
  for (const PurchaseLine &line : lines) quantity += store::ReadInteger(line.value(QuantityColumn));
  return quantity;
}

TotalsTexts PurchaseTotals(const QList<PurchaseLine> &lines) {
  return {QStringLiteral("品类： ") + store::IntegerText(int(lines.size())),
          QStringLiteral("数量：") + store::IntegerText(PurchaseQuantityTotal(lines)),
          QStringLiteral("合计： ") + store::ShortNumberText(PurchaseMoneyTotal(lines)) +
              QStringLiteral(" 元")};
}

TotalsTexts DeleteTotals(const QList<PurchaseLine> &lines) {
  return {QStringLiteral("品类数：") + store::IntegerText(int(lines.size())),
          QStringLiteral("数量：") + store::IntegerText(PurchaseQuantityTotal(lines)),
          QStringLiteral("总合计：") + store::ShortNumberText(PurchaseMoneyTotal(lines)) +
              QStringLiteral(" 元")};
}

}  // namespace purchasing
