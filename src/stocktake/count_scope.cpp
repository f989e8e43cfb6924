#include "stocktake/count_scope.h"

#include <QSet>

#include "store/document_numbers.h"
#include "store/schema.h"

namespace stocktake {

namespace {

// The barcodes on the purchases of the supplier in the tables of year.
void SupplierBarcodes(store::Database &db, const QString &supplier, int year, QSet<QString> &barcodes) {
  const QString headers = store::YearTableName(year, store::PurchasesSuffix);
  const QString lines = store::YearTableName(year, store::PurchaseLinesSuffix);
  // Checked first: on a server a failed statement would end the caller's transaction.
  if (!db.TableExists(headers) || !db.TableExists(lines)) return;
  db.Each(QStringLiteral("SELECT l.\"条码\" FROM %1 l JOIN %2 h ON h.\"自动单号\" = l.\"自动单号\" "
                         "WHERE h.\"供货商\" = ?1")
              .arg(store::Quoted(lines), store::Quoted(headers)),
          {supplier}, [&](const store::Row &row) {
            barcodes.insert(row[0]);
            return true;
          });
}

}  // namespace

QStringList ScopeChoices(store::Database &db, ScopeKind kind) {
  QStringList choices;
  if (kind == ScopeKind::WholeShop) return choices;
  const QString sql = kind == ScopeKind::Category
                          ? QStringLiteral("SELECT \"商品类别\" FROM \"库存表\" ORDER BY rowid")
                          : QStringLiteral("SELECT \"名称\" FROM \"供货商信息\" ORDER BY rowid");
  db.Each(sql, {}, [&](const store::Row &row) {
    if (!row[0].isEmpty() && !choices.contains(row[0])) choices.append(row[0]);
    return true;
  });
  return choices;
}

QList<ScopeGoods> GoodsInScope(store::Database &db, const CountScope &scope, int year) {
  QSet<QString> supplied;
  if (scope.kind == ScopeKind::Supplier) {
    SupplierBarcodes(db, scope.value, year - 1, supplied);
    SupplierBarcodes(db, scope.value, year, supplied);
  }
  QString sql = QStringLiteral("SELECT \"条码\", \"商品名称\", \"单位\", \"商品类别\", \"数量\", \"进价\" "
                               "FROM \"库存表\"");
  QVariantList params;
  if (scope.kind == ScopeKind::Category) {
    sql += QStringLiteral(" WHERE \"商品类别\" = ?1");
    params.append(scope.value);
  }
  sql += QStringLiteral(" ORDER BY rowid");
  QList<ScopeGoods> goods;
  QSet<QPair<QString, QString>> seen;
  db.Each(sql, params, [&](const store::Row &row) {
    // Sales change the first record of a barcode and name; a later copy is no stock of its own.
    if (row[0].isEmpty() || seen.contains({row[0], row[1]})) return true;
    if (scope.kind == ScopeKind::Supplier && !supplied.contains(row[0])) return true;
    seen.insert({row[0], row[1]});
    goods.append({row[0], row[1], row[2], row[3], row[4], row[5]});
    return true;
  });
  return goods;
}

}  // namespace stocktake
