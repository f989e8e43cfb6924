#include "payments/cash_up.h"

#include <QHash>
#include <QSet>

#include "payments/payment.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace payments {

namespace {

bool OnDay(const QString &timeText, const QDate &day) {
  return store::ReadDateTime(timeText).date() == day;
}

}  // namespace

CashUp MakeCashUp(store::Database &db, const QDate &day, const QString &operatorName) {
  CashUp c;
  c.day = day;
  c.operatorName = operatorName.isEmpty() ? AllOperators : operatorName;
  const bool everyone = c.operatorName == AllOperators;
  const int year = day.year();
  // One consistent state for the two tables, however many tills are writing.
  db.BeginRead();
  store::Rows sales;
  store::Rows paid;
  store::Rows returned;
  try {
    sales = db.Query(QStringLiteral("SELECT \"自动单号\", \"总金额\", \"录入时间\", \"操作员\", "
                                    "\"本单积分\" FROM %1 ORDER BY rowid")
                         .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))));
    paid = db.Query(QStringLiteral("SELECT \"单号\", \"方式\", \"金额\", \"优惠\" FROM %1 "
                                   "ORDER BY rowid")
                        .arg(store::Quoted(store::YearTableName(year, store::PaymentsSuffix))));
    returned = db.Query(QStringLiteral("SELECT \"自动单号\", \"总金额\", \"录入时间\", \"操作员\" "
                                       "FROM %1 ORDER BY rowid")
                            .arg(store::Quoted(store::YearTableName(year, store::ReturnsSuffix))));
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
  QHash<QString, qint64> unpaidSales;  // sale number → total, until a payment names it
  for (const QStringList &s : sales) {
    if (!OnDay(s[2], day) || (!everyone && s[3] != c.operatorName)) continue;
    ++c.saleCount;
    c.totalCents += Cents(s[1]);
    c.pointsIssued += store::ReadDouble(s[4]) > 0 ? qint64(store::ReadDouble(s[4])) : 0;
    unpaidSales.insert(s[0], Cents(s[1]));
  }
  QHash<QString, qint64> unrefundedReturns;  // return number → refund, until a payment names it
  for (const QStringList &r : returned) {
    if (!OnDay(r[2], day) || (!everyone && r[3] != c.operatorName)) continue;
    ++c.returnCount;
    c.refundCents += Cents(r[1]);
    unrefundedReturns.insert(r[0], Cents(r[1]));
  }
  QHash<QString, WayTotal> byWay;
  QSet<QString> paidSales;
  QSet<QString> refundedReturns;
  for (const QStringList &p : paid) {
    if (unrefundedReturns.contains(p[0])) {
      // A refund: a negative payment under the return's number.
      WayTotal &w = byWay[p[1]];
      w.way = p[1];
      w.cents += Cents(p[2]);
      refundedReturns.insert(p[0]);
      continue;
    }
    if (!unpaidSales.contains(p[0])) continue;
    WayTotal &w = byWay[p[1]];
    w.way = p[1];
    ++w.count;
    w.cents += Cents(p[2]);
    c.savingsCents += Cents(p[3]);
    paidSales.insert(p[0]);
  }
  WayTotal unrecorded{UnrecordedWay, 0, 0};
  for (auto it = unpaidSales.cbegin(); it != unpaidSales.cend(); ++it) {
    if (paidSales.contains(it.key())) continue;
    ++unrecorded.count;
    unrecorded.cents += it.value();
  }
  for (auto it = unrefundedReturns.cbegin(); it != unrefundedReturns.cend(); ++it) {
    if (!refundedReturns.contains(it.key())) unrecorded.cents -= it.value();
  }
  for (const QString &way : PaymentWays(true)) {
    if (byWay.contains(way)) c.ways.append(byWay.take(way));
  }
  // A way this till does not offer (written by another version) still counts.
  QStringList others = byWay.keys();
  others.sort();
  for (const QString &way : others) c.ways.append(byWay.value(way));
  if (unrecorded.count > 0 || unrecorded.cents != 0) c.ways.append(unrecorded);
  for (const WayTotal &w : c.ways) {
    if (w.way == CashWay) c.cashExpectedCents = w.cents;
  }
  return c;
}

QStringList CashUpOperators(store::Database &db, const QDate &day) {
  const store::Rows sales = db.Query(
      QStringLiteral("SELECT \"录入时间\", \"操作员\" FROM %1 ORDER BY rowid")
          .arg(store::Quoted(store::YearTableName(day.year(), store::SalesSuffix))));
  QStringList names;
  for (const QStringList &s : sales) {
    if (OnDay(s[0], day) && !s[1].isEmpty() && !names.contains(s[1])) names.append(s[1]);
  }
  names.sort();
  return names;
}

QStringList CashUpTitles() { return {QStringLiteral("项目"), QStringLiteral("数值")}; }

store::Rows CashUpRows(const CashUp &c) {
  store::Rows rows{{QStringLiteral("日期"), c.day.toString(QStringLiteral("yyyy-MM-dd"))},
                   {QStringLiteral("操作员"), c.operatorName},
                   {QStringLiteral("销售笔数"), QString::number(c.saleCount)},
                   {QStringLiteral("退货笔数"), QString::number(c.returnCount)},
                   {QStringLiteral("销售金额"), MoneyTextOfCents(c.totalCents)}};
  if (c.returnCount > 0) rows.append({QStringLiteral("退货金额"), MoneyTextOfCents(c.refundCents)});
  rows.append({QString(), QString()});
  for (const WayTotal &w : c.ways) {
    rows.append({w.way, QStringLiteral("%1（%2笔）").arg(MoneyTextOfCents(w.cents)).arg(w.count)});
  }
  rows.append({QString(), QString()});
  rows.append({QStringLiteral("应有现金"), MoneyTextOfCents(c.cashExpectedCents)});
  rows.append({QStringLiteral("优惠金额"), MoneyTextOfCents(c.savingsCents)});
  rows.append({QStringLiteral("发放积分"), QString::number(c.pointsIssued)});
  return rows;
}

}  // namespace payments
