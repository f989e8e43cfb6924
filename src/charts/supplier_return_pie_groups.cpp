#include "charts/supplier_return_pie_groups.h"

#include <QHash>

#include "figures/supplier_return_figures.h"
#include "store/value_text.h"

namespace charts {

void SubtractSupplierReturns(store::Database &db, PieChartType type, TimeSpan span,
                             const QDate &date, QList<PieGroup> &groups) {
  if (type == PieChartType::CategorySales) return;
  const figures::FigurePeriod period = span == TimeSpan::Year    ? figures::YearPeriod(date.year())
                                       : span == TimeSpan::Month ? figures::MonthPeriod(date)
                                                                 : figures::DayPeriod(date);
  const QList<figures::GroupAmount> returned =
      type == PieChartType::SupplierPurchases ? figures::SupplierReturnsBySupplier(db, period)
                                              : figures::SupplierReturnsByCategory(db, period);
  if (returned.isEmpty()) return;
  QList<store::MoneySum> sums(groups.size());
  QHash<QString, qsizetype> indexOf;
  for (qsizetype i = 0; i < groups.size(); ++i) {
    sums[i].Add(groups[i].amount);
    indexOf.insert(groups[i].name, i);
  }
  for (const figures::GroupAmount &group : returned) {
    auto found = indexOf.constFind(group.name);
    if (found == indexOf.constEnd()) {
      found = indexOf.insert(group.name, groups.size());
      groups.append({group.name, 0});
      sums.append(store::MoneySum());
    }
    sums[*found].Add(-double(group.amount) / 1000.0);
  }
  for (qsizetype i = 0; i < groups.size(); ++i) groups[i].amount = sums[i].Value();
}

}  // namespace charts
