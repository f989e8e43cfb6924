/*
 * Nets category sales groups in place: the existing amounts are loaded into sums, each returned
 * line is taken off the sum of its category, and the results are written back at the end.
 */
#include "charts/return_pie_groups.h"

#include <QHash>

#include "charts/return_bars.h"
#include "returns/returned_in_period.h"
#include "store/value_text.h"

namespace charts {

void SubtractReturnedCategorySales(store::Database &db, TimeSpan span, const QDate &date,
                                   QList<PieGroup> &groups) {
  const QList<returns::ReturnedLine> returned =
      returns::ReturnedLinesOf(db, date, ReturnPeriodPrefix(span, date));
  if (returned.isEmpty()) return;
  QList<store::MoneySum> sums(groups.size());
  QHash<QString, qsizetype> indexOf;
  for (qsizetype i = 0; i < groups.size(); ++i) {
    sums[i].Add(groups[i].amount);
    indexOf.insert(groups[i].name, i);
  }
  for (const returns::ReturnedLine &line : returned) {
    auto found = indexOf.constFind(line.category);
    if (found == indexOf.constEnd()) {
      // The new index is the size before the append, so with 3 groups it is 3; groups and sums
      // must grow together. Starting from 0, such a category ends below zero when its returned
      // amounts are positive.
      found = indexOf.insert(line.category, groups.size());
      groups.append({line.category, 0});
      sums.append(store::MoneySum());
    }
    sums[*found].Add(-line.amount);
  }
  for (qsizetype i = 0; i < groups.size(); ++i) groups[i].amount = sums[i].Value();
}

}  // namespace charts
