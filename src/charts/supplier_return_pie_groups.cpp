/*
 * Takes goods returned to suppliers off the two purchase pies, summed by supplier or by category
 * to match the pie's groups; the category-sales pie is left as it is.
 */
#include "charts/supplier_return_pie_groups.h"

#include "charts/return_pie_groups.h"
#include "figures/supplier_return_figures.h"
#include "store/value_text.h"

namespace charts {

void SubtractSupplierReturns(store::Database &db, PieChartType type, TimeSpan span,
                             const QDate &date, QList<PieGroup> &groups) {
  if (type == PieChartType::CategorySales) return;
  const figures::FigurePeriod period = FigurePeriodOf(span, date);
  const QList<figures::GroupAmount> returned =
      type == PieChartType::SupplierPurchases ? figures::SupplierReturnsBySupplier(db, period)
                                              : figures::SupplierReturnsByCategory(db, period);
  QList<QPair<QString, double>> taken;
  for (const figures::GroupAmount &group : returned) {
    // The figures come in thousandths and the groups hold plain amounts, so 12500 is taken off as
    // 12.5.
    taken.append({group.name, double(group.amount) / 1000.0});
  }
  SubtractFromGroups(groups, taken);
}

}  // namespace charts
