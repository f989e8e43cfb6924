#pragma once

#include <QString>

// What one sale line saved against its selling price, split by where the saving came from:
// the member's rate, and the line's promotion. Amounts in thousandths.
namespace sales {

struct LineSavings {
  QString originalPrice;  // the unit selling price the saving is measured from
  qint64 originalTotal = 0;  // originalPrice × quantity (whole, or the weight), to the cent
  qint64 member = 0;
  qint64 promotion = 0;
};

// sellingPrice: the goods' selling price; subtotal: what the line is charged. memberPriced:
// the member's rate is in the price; promotionSaving: what the line's promotion saved against
// the line without it (the member-priced line when it goes with member prices). A line with
// neither (a price the cashier typed included) is measured from the price it was charged,
// so it saved nothing; a promotion that does not go with member prices takes the whole
// saving; otherwise the member's rate takes what the promotion leaves.
LineSavings SavingsOfLine(const QString &sellingPrice, const QString &chargedPrice,
                          const QString &quantity, const QString &subtotal, bool memberPriced,
                          bool promoted, qint64 promotionSaving, bool weighed = false);

}  // namespace sales
