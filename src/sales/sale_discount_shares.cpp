/*
 * Writes each line's share of the two whole-sale reductions into the line; spendSavingShare must
 * be set before.
 */
#include "sales/sale_discount_shares.h"

#include "promotions/saving_shares.h"
#include "store/exact_money.h"

namespace sales {

void ShareWholeSaleDiscounts(QList<SoldLine> &lines, qint64 saleDiscount, qint64 roundOff) {
  QList<qint64> charges;
  QList<int> all;
  for (int k = 0; k < lines.size(); ++k) {
    charges.append(store::ReadThousandths(lines[k].subtotal) - lines[k].spendSavingShare);
    all.append(k);
  }
  // Both amounts are shared by the same charges: the sale discount does not lower a line's weight
  // for the round-off.
  const QList<qint64> onSale = promotions::ShareOverLines(saleDiscount, charges, all);
  const QList<qint64> rounded = promotions::ShareOverLines(roundOff, charges, all);
  for (int k = 0; k < lines.size(); ++k) {
    lines[k].saleDiscountShare = onSale[k];
    lines[k].roundOffShare = rounded[k];
  }
}

}  // namespace sales
