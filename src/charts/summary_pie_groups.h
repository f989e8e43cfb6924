#pragma once

#include <QDate>
#include <QList>

#include "charts/pie_chart.h"

namespace charts {

// CollectPieGroups' groups read from the summaries: per month (a year or a month) or per day.
// A period holding an amount beyond what thousandths hold is walked as CollectPieGroups walks it.
QList<PieGroup> CollectSummaryPieGroups(store::Database &db, PieChartType type, TimeSpan span,
                                        const QDate &date);

}  // namespace charts
