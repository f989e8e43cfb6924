/*
 * Measures a line's saving as the total at the selling price less the charge, then divides it
 * between the promotion and the member's rate.
 */
#include "sales/line_savings.h"

#include "sales/sale_totals.h"
#include "store/exact_money.h"

namespace sales {

LineSavings SavingsOfLine(const QString &sellingPrice, const QString &chargedPrice,
                          const QString &quantity, const QString &subtotal, bool memberPriced,
                          bool promoted, qint64 promotionSaving, bool weighed) {
  LineSavings s;
  const qint64 charged = store::ReadThousandths(subtotal);
  if (!memberPriced && !promoted) {
    s.originalPrice = chargedPrice;
    s.originalTotal = charged;
    return s;
  }
  s.originalPrice = sellingPrice;
  s.originalTotal = store::ReadThousandths(LineSubtotal(sellingPrice, quantity, weighed));
  const qint64 saved = s.originalTotal - charged;
  if (!memberPriced) {
    s.promotion = saved;
    return s;
  }
  s.promotion = promoted ? promotionSaving : 0;
  // The remainder, so both parts add up to the saving: 20.00 charged at 15.00 with 3.00 from the
  // promotion leaves 2.00 here.
  s.member = saved - s.promotion;
  return s;
}

}  // namespace sales
