#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "charts/chart_period.h"
#include "store/database.h"

// The bar chart net of returns: each return of the period comes off the bar of the moment
// it was made (month, day or hour, read from its number as a sale's).
namespace charts {

// The prefix of the return numbers of the chart's period.
QString ReturnPeriodPrefix(TimeSpan span, const QDate &date);

// The bar of a document number dated like a sale's (a return, a write-off, a stock-take): its
// month, day or hour.
int DocumentNumberBar(const QString &number, TimeSpan span);

// The money given back, off the sales amounts.
void SubtractRefunds(store::Database &db, TimeSpan span, const QDate &date, QList<double> &amounts);
// The returned goods' gross profit, priced as the profit series prices sold goods (today's
// 进价 of every stock record with the goods' barcode and name), off the profit.
void SubtractReturnedProfit(store::Database &db, TimeSpan span, const QDate &date,
                            QList<double> &profit);

}  // namespace charts
