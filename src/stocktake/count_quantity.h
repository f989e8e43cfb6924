#pragma once

#include <QString>

// A quantity as it is counted on the shelf or written off: a decimal number of the goods'
// unit, never below zero, whole for goods counted by the piece and at most three decimals for
// weighed goods, kept in thousandths of the unit, never through floating point.
namespace stocktake {

inline constexpr qint64 MaxCountThousandths = 999999999;  // 999999.999 of a unit

// The empty text when typed is such a quantity, else the "错误：…" that says what is wrong.
// what names the quantity in the message ("盘点数量", "报损数量").
QString CheckQuantityText(const QString &typed, bool weighed,
                          const QString &what = QStringLiteral("盘点数量"));
// The quantity in thousandths of the unit; only meaningful after CheckQuantityText passed.
qint64 ReadQuantityThousandths(const QString &typed);

}  // namespace stocktake
