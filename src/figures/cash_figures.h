#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The cash of a day: what came in and went out of the drawers, by payment way, and the cash
// each drawer should hold. Read for one till (or the shop's total) and one operator (or all).
namespace figures {

inline const QString AllOperators = QStringLiteral("全部");
// Sales stored without the payment window have no payment records: their money is counted
// under this way, since nobody knows how it was paid, and never as cash.
inline const QString UnrecordedWay = QStringLiteral("未记收款方式");

struct WayFigure {
  QString way;
  int count = 0;      // payments, refunds or top-ups (for UnrecordedWay: documents)
  qint64 cents = 0;   // always as money moved: a refund is a positive amount given back
};

// The cash a till's drawer should hold.
struct TillCash {
  QString till;
  qint64 cashExpectedCents = 0;
};

struct CashFigures {
  QDate day;
  QString till;          // store::AllTills for the shop
  QString operatorName;  // AllOperators for everyone
  int saleCount = 0;
  qint64 salesCents = 0;  // what the sales charged
  int returnCount = 0;
  qint64 refundCents = 0;  // what the returns gave back
  // Each in the order of the ways offered at the till, then ways no longer offered, then
  // UnrecordedWay.
  QList<WayFigure> sales;
  QList<WayFigure> refunds;
  QList<WayFigure> topUps;
  int floatCount = 0;
  qint64 floatCents = 0;  // 备用金: all floats put in that day add up
  int paidOutCount = 0;
  qint64 paidOutCents = 0;  // 取款
  // 备用金 + cash sales + cash top-ups − cash refunds − 取款.
  qint64 cashExpectedCents = 0;
  // For the shop's total: each till of the day with its own cash, in name order, with
  // store::UnrecordedTill for documents stored before tills were named.
  QList<TillCash> drawers;
  // The numbers of the sales counted, in their stored order.
  QStringList saleNumbers;
};

// Reads the year tables of day: the sales and returns by their time with their payment
// records, the member top-ups and the drawer's floats and paid-outs. A document without a
// till record belongs to store::UnrecordedTill; till store::AllTills (or empty) counts every
// till. operatorName empty or AllOperators counts everyone.
CashFigures CashOfDay(store::Database &db, const QDate &day, const QString &till,
                      const QString &operatorName);

// The same figures for a stretch of time (a shift at a till): every record stored from `from`
// to `to`, both included, in the year tables of the years it touches; day is from's day.
CashFigures CashBetween(store::Database &db, const QDateTime &from, const QDateTime &to,
                        const QString &till, const QString &operatorName);

// The tills with documents, floats or paid-outs on day, in name order.
QStringList TillsOfDay(store::Database &db, const QDate &day);

// The cash a drawer should hold after these figures.
qint64 CashExpected(const CashFigures &figures);

}  // namespace figures
