#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "charts/chart_period.h"
#include "charts/pie_chart.h"
#include "store/database.h"

// The category-sales pie net of returns, whichever way its groups were read (the lines or
// the summaries): goods taken back in the period come off their category.
namespace charts {

// Each (name, amount) taken off the group of that name, summed exactly; a name no group has
// joins at the end, as the walk would meet it last.
void SubtractFromGroups(QList<PieGroup> &groups, const QList<QPair<QString, double>> &taken);

// A category met only in returns joins at the end, as the walk would meet it last.
void SubtractReturnedCategorySales(store::Database &db, TimeSpan span, const QDate &date,
                                   QList<PieGroup> &groups);

}  // namespace charts
