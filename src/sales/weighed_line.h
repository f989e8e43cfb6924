#pragma once

#include <QString>
#include <optional>

#include "promotions/line_pricing.h"

// A sale line of goods sold by weight: its quantity is a weight in thousandths of the goods'
// unit; one from a scale label also carries the amount the label printed, which is what the
// customer saw and what is charged while the line is at the goods' own price.
namespace sales {

struct WeighedLine {
  QString unit;                      // "kg", "斤", "g"
  qint64 quantity = 0;               // thousandths of the unit
  std::optional<qint64> labelAmount;  // thousandths of a yuan
  QString labelCode;                 // the label's barcode, to know it when scanned again
};

// The line priced per unit as the counter prices one unit of the goods (rate, promotions:
// perUnit, worked out for a quantity of 1), applied to the weight: the subtotal is the
// label's amount while the unit price is the selling price, else price × weight to the cent;
// the saving scales with the weight. A label line whose amount was worked out again says so
// in its note.
promotions::PricedLine PriceWeighedLine(const promotions::PricedLine &perUnit,
                                        const QString &sellingPrice, const WeighedLine &line);
// The same for a price the cashier typed: price × weight, no label amount.
promotions::PricedLine PriceWeighedLineAt(const QString &typedPrice, const WeighedLine &line);

// What a label amount-only label weighs: amount ÷ price per unit, to the gram; nothing when
// the goods have no price.
std::optional<qint64> GramsForAmount(qint64 amountThousandths, qint64 priceThousandths,
                                     qint64 gramsPerUnit);

// The note a label line carries when its amount was worked out again from a member's or
// promotion's price per unit.
inline const QString RecomputedFromLabelNote = QStringLiteral("按优惠单价重算金额");

}  // namespace sales
