#include "charts/summary_bar_values.h"

#include "charts/period_profit.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"

namespace charts {

SaleHeaderBars ReadSummarySaleHeaderBars(store::Database &db, TimeSpan span, const QDate &date) {
  if (!summaries::SummariesCoverYear(db, date.year())) return ReadSaleHeaderBars(db, span, date);
  const int bars = BarCount(span, date);
  QString sql = QStringLiteral("SELECT \"月\", \"日\", \"时\", \"金额\", \"笔数\", \"不精确\" FROM %1")
                    .arg(store::Quoted(summaries::TableName(summaries::HourTotals(), date.year())));
  QVariantList params;
  if (span != TimeSpan::Year) {
    sql += QStringLiteral(" WHERE \"月\" = ?1");
    params.append(store::IntegerText(date.month()));
  }
  if (span == TimeSpan::Day) {
    sql += QStringLiteral(" AND \"日\" = ?2");
    params.append(store::IntegerText(date.day()));
  }
  QList<qint64> thousandths(bars, 0);
  SaleHeaderBars result{{}, QList<int>(bars, 0)};
  bool exact = true;
  db.Each(sql, params, [&](const store::Row &row) {
    const int bar = span == TimeSpan::Year    ? row[0].toInt()
                    : span == TimeSpan::Month ? row[1].toInt()
                                              : HourBar(row[2].toInt());
    if (bar < 1 || bar > bars) return true;
    if (summaries::Whole(row[5]) != 0) exact = false;
    thousandths[bar - 1] += summaries::Whole(row[3]);
    result.counts[bar - 1] += int(summaries::Whole(row[4]));
    return exact;
  });
  if (!exact) return ReadSaleHeaderBars(db, span, date);
  for (const qint64 value : thousandths) result.amounts.append(double(value) / 1000.0);
  return result;
}

QList<double> ReadSummaryProfitBars(store::Database &db, TimeSpan span, const QDate &date) {
  if (!summaries::SummariesCoverYear(db, date.year())) return ReadProfitBars(db, span, date);
  if (span != TimeSpan::Year) {
    if (!summaries::NumbersAllPlain(db, date.year())) return ReadProfitBars(db, span, date);
    return ReadPeriodProfitBars(db, span, date);
  }
  QList<qint64> thousandths(12, 0);
  bool exact = true;
  db.Each(QStringLiteral("SELECT \"月\", \"售额\", \"成本\", \"不规则\" FROM %1")
              .arg(store::Quoted(summaries::TableName(summaries::MonthTotals(), date.year()))),
          {}, [&](const store::Row &row) {
            const int bar = store::ReadInteger(row[0]);
            if (bar < 1 || bar > 12) return true;
            if (summaries::Whole(row[3]) != 0) exact = false;
            thousandths[bar - 1] += summaries::Whole(row[1]) - summaries::Whole(row[2]);
            return exact;
          });
  if (!exact) return ReadProfitBars(db, span, date);
  QList<double> profit;
  for (const qint64 value : thousandths) profit.append(double(value) / 1000.0);
  return profit;
}

}  // namespace charts
