/*
 * Builds bar values from the yearly summaries of all tills and falls back to the walks of
 * bar_values.h when the year is not covered or a row that belongs to a bar is flagged as not
 * exact. Money is added up as whole thousandths and turned into double once per bar, so no
 * rounding builds up between rows. The fallback replaces the whole result; summary and walked bars
 * are not mixed.
 */
#include "charts/summary_bar_values.h"

#include "charts/period_profit.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"

namespace charts {

SaleHeaderBars ReadSummarySaleHeaderBars(store::Database &db, TimeSpan span, const QDate &date) {
  if (!summaries::SummariesCoverYear(db, date.year())) return ReadSaleHeaderBars(db, span, date);
  const int bars = BarCount(span, date);
  QList<QPair<QString, QString>> equal;
  // The filter narrows with the span: a year reads all its rows, a month adds the month, and a day
  // adds both month and day.
  if (span != TimeSpan::Year) equal.append({QStringLiteral("月"), store::IntegerText(date.month())});
  if (span == TimeSpan::Day) equal.append({QStringLiteral("日"), store::IntegerText(date.day())});
  const summaries::MergedRows hours =
      summaries::ReadAllTills(db, summaries::HourTotals(), date.year(), equal);
  const int monthColumn = hours.Column(QStringLiteral("月"));
  const int dayColumn = hours.Column(QStringLiteral("日"));
  const int hourColumn = hours.Column(QStringLiteral("时"));
  const int amount = hours.Column(QStringLiteral("金额"));
  const int count = hours.Column(QStringLiteral("笔数"));
  const int inexact = hours.Column(QStringLiteral("不精确"));
  QList<qint64> thousandths(bars, 0);
  SaleHeaderBars result{{}, QList<int>(bars, 0)};
  bool exact = true;
  for (const store::Row &row : hours.rows) {
    const int bar = span == TimeSpan::Year    ? row[monthColumn].toInt()
                    : span == TimeSpan::Month ? row[dayColumn].toInt()
                                              : HourBar(row[hourColumn].toInt());
    // This test comes before the exactness test, so a flagged row that belongs to no bar does not
    // force the walk.
    if (bar < 1 || bar > bars) continue;
    if (summaries::Whole(row[inexact]) != 0) {
      exact = false;
      break;
    }
    // Several rows can share a bar, such as the hours of one day or the same hour at two tills, so
    // they add up: 12500 and 250 thousandths become 12.75.
    thousandths[bar - 1] += summaries::Whole(row[amount]);
    result.counts[bar - 1] += int(summaries::Whole(row[count]));
  }
  if (!exact) return ReadSaleHeaderBars(db, span, date);
  for (const qint64 value : thousandths) result.amounts.append(double(value) / 1000.0);
  return result;
}

QList<double> ReadSummaryProfitBars(store::Database &db, TimeSpan span, const QDate &date) {
  if (!summaries::SummariesCoverYear(db, date.year())) return ReadProfitBars(db, span, date);
  // Month summaries cannot be split into days or hours, so these spans are priced from the lines,
  // by the narrower period read only when NumbersAllPlain holds for the year.
  if (span != TimeSpan::Year) {
    if (!summaries::NumbersAllPlain(db, date.year())) return ReadProfitBars(db, span, date);
    return ReadPeriodProfitBars(db, span, date);
  }
  QList<qint64> thousandths(12, 0);
  bool exact = true;
  const summaries::MergedRows months =
      summaries::ReadAllTills(db, summaries::MonthTotals(), date.year());
  const int monthColumn = months.Column(QStringLiteral("月"));
  const int revenue = months.Column(QStringLiteral("售额"));
  const int cost = months.Column(QStringLiteral("成本"));
  const int irregular = months.Column(QStringLiteral("不规则"));
  for (const store::Row &row : months.rows) {
    const int bar = store::ReadInteger(row[monthColumn]);
    if (bar < 1 || bar > 12) continue;
    if (summaries::Whole(row[irregular]) != 0) {
      exact = false;
      break;
    }
    // Profit is revenue less cost, so a month sold below cost gives a negative bar; months without
    // a row stay 0.
    thousandths[bar - 1] += summaries::Whole(row[revenue]) - summaries::Whole(row[cost]);
  }
  if (!exact) return ReadProfitBars(db, span, date);
  QList<double> profit;
  for (const qint64 value : thousandths) profit.append(double(value) / 1000.0);
  return profit;
}

}  // namespace charts
