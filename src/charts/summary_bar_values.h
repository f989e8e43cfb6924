#pragma once

#include <QDate>
#include <QList>

#include "charts/bar_values.h"
#include "charts/chart_period.h"
#include "store/database.h"

// The bar chart's values read from the summaries: the same figures as the walks over the
// sale headers and lines in bar_values.h, from a few hundred rows. Where the summaries cannot
// give a figure exactly (an amount beyond what thousandths hold, a price that is no whole
// number of thousandths), the walk gives it.
namespace charts {

SaleHeaderBars ReadSummarySaleHeaderBars(store::Database &db, TimeSpan span, const QDate &date);

// The year's profit per month from the month summaries; a month or a day of profit is
// priced line by line over just that period's lines.
QList<double> ReadSummaryProfitBars(store::Database &db, TimeSpan span, const QDate &date);

}  // namespace charts
