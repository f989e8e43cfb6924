#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "returns/line_goods.h"
#include "store/database.h"

// What was taken back in a period, for the reports, charts and listings to count against
// the sales. A return counts when it was made, dated like a sale by the first digits of its
// number (year, month, day, hour), whenever the sale was. Only reads.
namespace returns {

// The period a prefix of return numbers gives: "2019" a year, "201903" a month, "20190305"
// a day.
QString YearPrefix(const QDate &date);
QString MonthPrefix(const QDate &date);
QString DayPrefix(const QDate &date);

struct ReturnedLine : LineGoods {
  QString number;  // the return's number
  QString quantity;  // 数量 as stored (empty for goods sold by the piece, as in a sale line)
  double amount = 0;  // 单项合计: the returned goods at the sale's prices
  QString amountText;  // the same as stored
};

// The returned lines of the period, in table order, from the return lines of date's year.
QList<ReturnedLine> ReturnedLinesOf(store::Database &db, const QDate &date, const QString &prefix);

struct Refund {
  QString number;  // the return's number
  double amount = 0;  // 总金额: the money given back
};

// The returns of the period with the money each gave back, in table order.
QList<Refund> RefundsOf(store::Database &db, const QDate &date, const QString &prefix);

}  // namespace returns
