/*
 * Totals a period's supplier returns by one text column; both public functions are the same
 * grouping run over a different yearly table. Rows come in rowid order, are narrowed by a document
 * number range in the SQL and then by NumberInPeriod, and are added up in thousandths.
 */
#include "figures/supplier_return_figures.h"

#include <QHash>

#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"

namespace figures {

namespace {

QList<GroupAmount> Grouped(store::Database &db, const FigurePeriod &period, const QString &suffix,
                           const QString &numberColumn, const QString &groupColumn,
                           const QString &amountColumn) {
  QList<GroupAmount> groups;
  QHash<QString, qsizetype> indexOf;
  db.EachCells(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 >= ?1 AND %1 < ?2 ORDER BY rowid")
                   .arg(store::Quoted(numberColumn), store::Quoted(groupColumn),
                        store::Quoted(amountColumn),
                        store::Quoted(store::YearTableName(period.Year(), suffix))),
               NumberRange(period), [&](const store::Cells &row) {
                 if (!NumberInPeriod(period, row.Text(0))) return true;
                 const QString name = row.Text(1);
                 auto found = indexOf.constFind(name);
                 if (found == indexOf.constEnd()) {
                   // The size before the append is the new entry's index, so the two steps must
                   // keep this order. The hash holds positions and the list holds amounts: rows A
                   // 2.000, B 1.000, A 3.000 give A 5000, then B 1000.
                   found = indexOf.insert(name, groups.size());
                   groups.append({name, 0});
                 }
                 groups[*found].amount += store::ReadThousandthsUtf8(row.Utf8(2));
                 return true;
               });
  return groups;
}

}  // namespace

QList<GroupAmount> SupplierReturnsBySupplier(store::Database &db, const FigurePeriod &period) {
  return Grouped(db, period, store::SupplierReturnsSuffix, QStringLiteral("自动单号"),
                 QStringLiteral("供货商"), QStringLiteral("总金额"));
}

QList<GroupAmount> SupplierReturnsByCategory(store::Database &db, const FigurePeriod &period) {
  return Grouped(db, period, store::SupplierReturnLinesSuffix, QStringLiteral("单号"),
                 QStringLiteral("商品类别"), QStringLiteral("小计"));
}

}  // namespace figures
