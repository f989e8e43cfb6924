#include "charts/summary_pie_groups.h"

#include <QHash>
#include <algorithm>

#include "charts/return_pie_groups.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"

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

struct Group {
  QString name;
  qint64 first;
  qint64 thousandths;
};

}  // namespace

QList<PieGroup> CollectSummaryPieGroups(store::Database &db, PieChartType type, TimeSpan span,
                                        const QDate &date) {
  if (!summaries::SummariesCoverYear(db, date.year())) return CollectPieGroups(db, type, span, date);
  QString sql = QStringLiteral("SELECT \"名称\", \"首行\", \"金额\", \"不精确\" FROM %1 "
                               "WHERE \"来源\" = ?1 AND \"粒度\" = ?2")
                    .arg(store::Quoted(summaries::TableName(summaries::ShareGroups(), date.year())));
  QVariantList params = {SourceOf(type),
                         span == TimeSpan::Day ? summaries::DayGrain : summaries::MonthGrain};
  if (span != TimeSpan::Year) {
    sql += QStringLiteral(" AND \"月\" = ?3");
    params.append(store::IntegerText(date.month()));
  }
  if (span == TimeSpan::Day) {
    sql += QStringLiteral(" AND \"日\" = ?4");
    params.append(store::IntegerText(date.day()));
  }
  QList<Group> groups;
  QHash<QString, qsizetype> indexOf;
  bool exact = true;
  db.Each(sql, params, [&](const store::Row &row) {
    if (summaries::Whole(row[3]) != 0) {
      exact = false;
      return false;
    }
    const qint64 first = summaries::Whole(row[1]);
    auto found = indexOf.constFind(row[0]);
    if (found == indexOf.constEnd()) {
      found = indexOf.insert(row[0], groups.size());
      groups.append({row[0], first, 0});
    }
    Group &group = groups[*found];
    group.first = std::min(group.first, first);
    group.thousandths += summaries::Whole(row[2]);
    return true;
  });
  if (!exact) return CollectPieGroups(db, type, span, date);
  // In the order of each group's first record, as the walk meets them.
  std::sort(groups.begin(), groups.end(),
            [](const Group &a, const Group &b) { return a.first < b.first; });
  QList<PieGroup> result;
  result.reserve(groups.size());
  for (const Group &group : groups) result.append({group.name, double(group.thousandths) / 1000.0});
  if (type == PieChartType::CategorySales) SubtractReturnedCategorySales(db, span, date, result);
  return result;
}

}  // namespace charts
