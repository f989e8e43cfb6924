#pragma once

#include <QString>

// The two computed columns of a stock line: the margin as a percentage of the selling price
// and the gross profit of one unit, both from the line's own price texts.
namespace reports {

// (p − c) ÷ p × 100 in single precision, rounded to two places, followed by "%". A selling
// price that reads as 0 (empty, zero or no number) has no margin: the text is empty rather
// than "inf" or "nan".
QString MarginRateText(const QString &sellingPrice, const QString &purchasePrice);
// p − c in single precision, rounded to two places.
QString GrossProfitText(const QString &sellingPrice, const QString &purchasePrice);

}  // namespace reports
