/*
 * Prices lines sold by weight and works back from an amount to a weight. Prices, amounts and
 * weights are integer thousandths, so binary fractions do not creep into what is charged.
 */
#include "sales/weighed_line.h"

#include "sales/sale_totals.h"
#include "store/exact_money.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"

namespace sales {

promotions::PricedLine PriceWeighedLine(const promotions::PricedLine &perUnit,
                                        const QString &sellingPrice, const WeighedLine &line) {
  promotions::PricedLine priced = perUnit;
  const qint64 price = store::ReadThousandths(perUnit.price);
  // Compared as numbers, not as text. A member's or promotion's different price drops the printed
  // amount and charges by weight.
  const bool atOwnPrice = price == store::ReadThousandths(sellingPrice);
  priced.subtotal = store::ThousandthsText(line.labelAmount && atOwnPrice
                                               ? *line.labelAmount
                                               : weighed::ChargeOfWeight(price, line.quantity));
  // The saving is a double in yuan; it passes through thousandths to be scaled like the price,
  // then is divided back.
  const qint64 unitSaving = store::ReadThousandths(store::NumberText(perUnit.saving));
  priced.saving = double(weighed::ChargeOfWeight(unitSaving, line.quantity)) / 1000.0;
  return priced;
}

promotions::PricedLine PriceWeighedLineAt(const QString &typedPrice, const WeighedLine &line) {
  promotions::PricedLine priced;
  priced.price = typedPrice;
  priced.subtotal =
      store::ThousandthsText(weighed::ChargeOfWeight(store::ReadThousandths(typedPrice), line.quantity));
  return priced;
}

// Rounds half up by doubling both sides: 10.00 yuan at 30.00 per kilogram gives 333 g. The 128-bit
// product cannot overflow before the division.
std::optional<qint64> GramsForAmount(qint64 amountThousandths, qint64 priceThousandths,
                                     qint64 gramsPerUnit) {
  if (priceThousandths <= 0 || amountThousandths < 0) return std::nullopt;
  const __int128 numerator = __int128(amountThousandths) * gramsPerUnit;
  return qint64((numerator * 2 + priceThousandths) / (__int128(priceThousandths) * 2));
}

}  // namespace sales
