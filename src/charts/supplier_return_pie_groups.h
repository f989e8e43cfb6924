#pragma once

#include <QDate>
#include <QList>

#include "charts/chart_period.h"
#include "charts/pie_chart.h"
#include "store/database.h"

// The purchase pies net of goods sent back to suppliers, whichever way their groups were read
// (the lines or the summaries): what a supplier owes back comes off its share, the returned
// lines off their category's.
namespace charts {

// A group met only in supplier returns joins at the end. Other pie types are left alone.
void SubtractSupplierReturns(store::Database &db, PieChartType type, TimeSpan span,
                             const QDate &date, QList<PieGroup> &groups);

}  // namespace charts
