#pragma once

#include <QString>

// A weight as a cashier or a buyer types it: a decimal number of the goods' unit with at most
// three decimals, above zero and at most 999.999. Quantities of weighed goods are kept in
// whole thousandths of their unit, never through floating point.
namespace weighed {

inline constexpr qint64 MaxWeightThousandths = 999999;

// The empty text when typed is such a weight, else the message (beginning "错误：") that says
// what is wrong with it.
QString CheckWeightText(const QString &typed);
// The weight in thousandths of the unit; only meaningful after CheckWeightText passed.
qint64 ReadWeightThousandths(const QString &typed);

}  // namespace weighed
