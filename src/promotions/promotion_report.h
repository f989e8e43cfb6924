#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include "store/database.h"

// The promotion report (活动报表): each promotion whose dates touch the month of a date, with
// what it sold in that month net of the month's returns (figures::ReadPromotionFigures).
namespace promotions {

struct PromotionReport {
  QStringList titles;
  QList<QStringList> rows;  // name, type, terms, dates, state, sales, quantity, amount, saving
  double amount = 0;  // all rows' amounts summed exactly
  double saving = 0;
};

PromotionReport MakePromotionReport(store::Database &db, const QDate &date,
                                    const QDateTime &moment);

}  // namespace promotions
