#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include "charts/chart_period.h"
#include "store/database.h"

// The per-bar values of the business bar chart, read from the sale tables of the date's
// year (not the current year: a date in another year charts that year).
namespace charts {

// Number of bars of a span: 12 months, the days of the month, 24 hours.
int BarCount(TimeSpan span, const QDate &date);

// Sale headers summed per bar by their 录入时间: the amounts (exact to the cent) and the
// number of sales.
struct SaleHeaderBars {
  QList<double> amounts;
  QList<int> counts;
};
SaleHeaderBars ReadSaleHeaderBars(store::Database &db, TimeSpan span, const QDate &date);

// Gross profit per bar of the sale lines dated by their sale number, priced at today's 进价
// of every stock record with the line's barcode and name.
QList<double> ReadProfitBars(store::Database &db, TimeSpan span, const QDate &date);

// The texts the chart shows and reads its maximum from: amounts in full, counts as whole
// numbers.
QStringList AmountTexts(const QList<double> &bars);
QStringList CountTexts(const QList<int> &bars);

}  // namespace charts
