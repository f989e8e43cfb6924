/*
 * Gathers one day's figures into a CashUp and lays them out as caption and value rows. MakeCashUp
 * takes the money from figures::CashOfDay, then adds savings and points for the same day, till and
 * operator. CashUpRows works on the finished struct alone and reads no database, so its callers
 * can lay out the same result repeatedly without the figures moving.
 */
#include "payments/cash_up.h"

#include "figures/sales_figures.h"
#include "payments/payment.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace payments {

namespace {

QString Table(int year, const QString &suffix) {
  return store::Quoted(store::YearTableName(year, suffix));
}

// The savings and points of the day's sales net of its returns, as every report counts them.
void AddSavingsAndPoints(store::Database &db, CashUp &c) {
  // Needs c.day, c.till and c.operatorName already filled, since they narrow the period;
  // MakeCashUp therefore calls this last.
  figures::FigurePeriod period = figures::DayPeriod(c.day);
  period.till = c.till;
  period.operatorName = c.operatorName;
  const figures::SalesFigures sales = figures::ReadSalesFigures(db, period);
  // The savings total comes in thousandths and is brought to cents here, the unit of the other
  // money fields.
  c.savingsCents = store::CentsOfThousandths(sales.saving.Total());
  c.pointsIssued = sales.NetPoints();
}

QString CountedText(const WayTotal &w) {
  return QStringLiteral("%1（%2笔）").arg(MoneyTextOfCents(w.cents)).arg(w.count);
}

}  // namespace

CashUp MakeCashUp(store::Database &db, const QDate &day, const QString &operatorName,
                  const QString &till) {
  CashUp c;
  c.day = day;
  c.cash = figures::CashOfDay(db, day, till, operatorName);
  // Till and operator are taken from the result, not from the parameters, so the savings and the
  // captions use the same selection that the cash figures report.
  c.till = c.cash.till;
  c.operatorName = c.cash.operatorName;
  c.saleCount = c.cash.saleCount;
  c.totalCents = c.cash.salesCents;
  c.returnCount = c.cash.returnCount;
  c.refundCents = c.cash.refundCents;
  c.ways = c.cash.sales;
  c.cashExpectedCents = c.cash.cashExpectedCents;
  AddSavingsAndPoints(db, c);
  return c;
}

QStringList CashUpOperators(store::Database &db, const QDate &day) {
  const store::Rows sales = db.Query(
      QStringLiteral("SELECT \"录入时间\", \"操作员\" FROM %1 ORDER BY rowid")
          .arg(Table(day.year(), store::SalesSuffix)));
  QStringList names;
  for (const QStringList &s : sales) {
    // The table holds a whole year, so rows of other days are dropped here. Sales stored without
    // an operator add no name, and an operator with several sales is listed once.
    if (store::ReadDateTime(s[0]).date() == day && !s[1].isEmpty() && !names.contains(s[1])) {
      names.append(s[1]);
    }
  }
  names.sort();
  return names;
}

QStringList CashUpTitles() { return {QStringLiteral("项目"), QStringLiteral("数值")}; }

store::Rows CashUpRows(const CashUp &c) {
  const QString till = c.till.isEmpty() ? store::AllTills : c.till;
  store::Rows rows{{QStringLiteral("日期"), c.day.toString(QStringLiteral("yyyy-MM-dd"))},
                   {QStringLiteral("收银台"), till},
                   {QStringLiteral("操作员"), c.operatorName},
                   {QStringLiteral("销售笔数"), QString::number(c.saleCount)},
                   {QStringLiteral("退货笔数"), QString::number(c.returnCount)},
                   {QStringLiteral("销售金额"), MoneyTextOfCents(c.totalCents)}};
  // The number of returns is listed above even when it is 0; their amount appears only when there
  // were some.
  if (c.returnCount > 0) rows.append({QStringLiteral("退货金额"), MoneyTextOfCents(c.refundCents)});
  rows.append({QString(), QString()});
  for (const WayTotal &w : c.ways) rows.append({w.way, CountedText(w)});
  // Without refunds and top-ups this separator is left out, as the one after the two loops would
  // otherwise follow it directly and leave two blank rows.
  if (!c.cash.refunds.isEmpty() || !c.cash.topUps.isEmpty()) rows.append({QString(), QString()});
  for (const WayTotal &w : c.cash.refunds) rows.append({w.way + QStringLiteral("退款"), CountedText(w)});
  for (const WayTotal &w : c.cash.topUps) rows.append({w.way + QStringLiteral("充值"), CountedText(w)});
  rows.append({QString(), QString()});
  rows.append({QStringLiteral("备用金"), MoneyTextOfCents(c.cash.floatCents)});
  rows.append({QStringLiteral("取款"), QStringLiteral("%1（%2笔）")
                                          .arg(MoneyTextOfCents(c.cash.paidOutCents))
                                          .arg(c.cash.paidOutCount)});
  rows.append({QStringLiteral("应有现金"), MoneyTextOfCents(c.cashExpectedCents)});
  // The shop's total on several tills: each drawer is counted apart.
  if (c.cash.drawers.size() > 1) {
    for (const figures::TillCash &d : c.cash.drawers) {
      rows.append({QStringLiteral("应有现金（%1）").arg(d.till), MoneyTextOfCents(d.cashExpectedCents)});
    }
  }
  rows.append({QStringLiteral("优惠金额"), MoneyTextOfCents(c.savingsCents)});
  rows.append({QStringLiteral("发放积分"), QString::number(c.pointsIssued)});
  return rows;
}

}  // namespace payments
