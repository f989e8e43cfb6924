#pragma once

#include <QDate>
#include <QList>

#include "charts/chart_period.h"
#include "store/database.h"

namespace charts {

// The profit per bar of one month or one day, priced as ReadProfitBars prices it, from just
// the lines whose number begins with that month or day (an index range, not the year).
QList<double> ReadPeriodProfitBars(store::Database &db, TimeSpan span, const QDate &date);

}  // namespace charts
