#pragma once

#include <QStringList>

// The top of the bar chart's value axis, set anew by each series that is drawn and kept
// from one drawing to the next.
namespace charts {

enum class BarSeriesKind { Sales, Profit, Count, Loss };

// The maximum after drawing a series with these bar value texts over currentMaximum:
// the sales series always sets it to 1.2 times its largest bar; profit and counts only
// raise it (or set 100 when all their bars are 0 or below).
int AdjustValueMaximum(BarSeriesKind kind, const QStringList &valueTexts, int currentMaximum);

}  // namespace charts
