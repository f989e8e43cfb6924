#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "figures/figure_period.h"

// The period a chart covers: the year, the month or the day of the date picked in the
// chart page's calendar.
namespace charts {

enum class TimeSpan { Year, Month, Day };

// The period's name as it opens a chart title: 2019年, 2019年3月 or 2019年3月5日.
QString PeriodTitleStem(TimeSpan span, const QDate &date);

// The same period as the figures read it.
figures::FigurePeriod FigurePeriodOf(TimeSpan span, const QDate &date);

// Whether moment falls in the span's period around date (a year, a month, a day).
bool InPeriod(const QDateTime &moment, TimeSpan span, const QDate &date);

// The bar a moment of the period belongs to: its month, day or hour, where the hour after
// midnight is the day's last bar (24).
int PeriodBar(const QDateTime &moment, TimeSpan span);

// The hour read from a document number counts the hour after midnight as bar 24 too.
inline int HourBar(int hour) { return hour == 0 ? 24 : hour; }

}  // namespace charts
