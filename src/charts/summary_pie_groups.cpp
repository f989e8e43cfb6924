/*
 * Builds the pie's groups from the stored summary rows instead of walking the year's documents.
 * Rows of the same name are merged in whole thousandths, sorted by first record, turned into
 * amounts and then reduced by the period's returns. When the summaries do not cover the year, or a
 * row is marked inexact, CollectPieGroups does the whole job instead.
 */
#include "charts/summary_pie_groups.h"

#include <QHash>
#include <algorithm>

#include "charts/return_pie_groups.h"
#include "charts/supplier_return_pie_groups.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"

namespace charts {

namespace {

QString SourceOf(PieChartType type) {
  switch (type) {
    case PieChartType::SupplierPurchases:
      return summaries::SupplierSource;
    case PieChartType::CategorySales:
      return summaries::CategorySalesSource;
    case PieChartType::CategoryPurchases:
      break;
  }
  return summaries::CategoryPurchasesSource;
}

// A group while its rows are merged: first is the smallest 首行 seen and serves as the sort key,
// thousandths is the running total.
struct Group {
  QString name;
  qint64 first;
  qint64 thousandths;
};

}  // namespace

QList<PieGroup> CollectSummaryPieGroups(store::Database &db, PieChartType type, TimeSpan span,
                                        const QDate &date) {
  if (!summaries::SummariesCoverYear(db, date.year())) return CollectPieGroups(db, type, span, date);
  // A year and a month both read month rows; the year sets no 月 and so merges the rows of all its
  // months. The 15th of March reads day rows with 月 3 and 日 15.
  QList<QPair<QString, QString>> equal = {
      {QStringLiteral("来源"), SourceOf(type)},
      {QStringLiteral("粒度"), span == TimeSpan::Day ? summaries::DayGrain : summaries::MonthGrain}};
  if (span != TimeSpan::Year) equal.append({QStringLiteral("月"), store::IntegerText(date.month())});
  if (span == TimeSpan::Day) equal.append({QStringLiteral("日"), store::IntegerText(date.day())});
  const summaries::MergedRows shares =
      summaries::ReadAllTills(db, summaries::ShareGroups(), date.year(), equal);
  const int name = shares.Column(QStringLiteral("名称"));
  const int firstColumn = shares.Column(QStringLiteral("首行"));
  const int amount = shares.Column(QStringLiteral("金额"));
  const int inexact = shares.Column(QStringLiteral("不精确"));
  QList<Group> groups;
  QHash<QString, qsizetype> indexOf;
  bool exact = true;
  for (const store::Row &row : shares.rows) {
    // One inexact row is enough to give up the merged sums, so a result never mixes summary
    // figures with walked ones.
    if (summaries::Whole(row[inexact]) != 0) {
      exact = false;
      break;
    }
    const qint64 first = summaries::Whole(row[firstColumn]);
    auto found = indexOf.constFind(row[name]);
    if (found == indexOf.constEnd()) {
      found = indexOf.insert(row[name], groups.size());
      groups.append({row[name], first, 0});
    }
    Group &group = groups[*found];
    // A name can come in several rows, so its earliest record is the minimum over them: rows with
    // 40 and 7 give 7.
    group.first = std::min(group.first, first);
    group.thousandths += summaries::Whole(row[amount]);
  }
  // CollectPieGroups has already taken the returns off, so this must leave before the subtractions
  // below, or they would count twice.
  if (!exact) return CollectPieGroups(db, type, span, date);
  // In the order of each group's first record, as the walk meets them.
  std::sort(groups.begin(), groups.end(),
            [](const Group &a, const Group &b) { return a.first < b.first; });
  QList<PieGroup> result;
  result.reserve(groups.size());
  for (const Group &group : groups) result.append({group.name, double(group.thousandths) / 1000.0});
  // Subtracting after the sort keeps names known only from returns at the end, where the walk puts
  // them too.
  if (type == PieChartType::CategorySales) SubtractReturnedCategorySales(db, span, date, result);
  SubtractSupplierReturns(db, type, span, date, result);
  return result;
}

}  // namespace charts
