/*
 * Takes named amounts off pie groups in place, and feeds that step with the returned sale lines of
 * a period. The supplier returns go through the same step, so both kinds treat unknown names
 * alike.
 */
#include "charts/return_pie_groups.h"

#include <QHash>

#include "charts/return_bars.h"
#include "returns/returned_in_period.h"
#include "store/value_text.h"

namespace charts {

void SubtractFromGroups(QList<PieGroup> &groups, const QList<QPair<QString, double>> &taken) {
  if (taken.isEmpty()) return;
  QList<store::MoneySum> sums(groups.size());
  QHash<QString, qsizetype> indexOf;
  for (qsizetype i = 0; i < groups.size(); ++i) {
    sums[i].Add(groups[i].amount);
    indexOf.insert(groups[i].name, i);
  }
  for (const auto &[name, amount] : taken) {
    auto found = indexOf.constFind(name);
    if (found == indexOf.constEnd()) {
      // The new place is groups.size() before the append, so groups and sums must grow together. A
      // name met only here starts at 0 and ends negative: 12 taken back gives -12.
      found = indexOf.insert(name, groups.size());
      groups.append({name, 0});
      sums.append(store::MoneySum());
    }
    sums[*found].Add(-amount);
  }
  for (qsizetype i = 0; i < groups.size(); ++i) groups[i].amount = sums[i].Value();
}

void SubtractReturnedCategorySales(store::Database &db, TimeSpan span, const QDate &date,
                                   QList<PieGroup> &groups) {
  const QList<returns::ReturnedLine> returned =
      returns::ReturnedLinesOf(db, date, ReturnPeriodPrefix(span, date));
  QList<QPair<QString, double>> taken;
  for (const returns::ReturnedLine &line : returned) taken.append({line.category, line.amount});
  SubtractFromGroups(groups, taken);
}

}  // namespace charts
