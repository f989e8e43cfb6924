#pragma once

#include <QDate>
#include <QList>

#include "charts/chart_period.h"
#include "store/database.h"

// The stock lost per bar (figures/loss_figures.h): write-offs and stock-take differences at
// the purchase price, each on the bar of the moment its document was made.
namespace charts {

QList<double> ReadLossBars(store::Database &db, TimeSpan span, const QDate &date);
// profit less losses, bar by bar, exactly.
void SubtractLosses(const QList<double> &losses, QList<double> &profit);

}  // namespace charts
