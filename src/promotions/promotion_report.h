#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include "store/database.h"

// The promotion report (活动报表): each promotion whose dates touch the month of a date, with
// what it sold over its whole period, read from the records checkout leaves in 活动销售.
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
