/*
 * Reads, adds and rewrites supplier records with SQL whose column list comes from the schema.
 * SupplierRecords and ModifySupplier both sort by rowid, so an index into the rows read is the
 * offset of the record to rewrite. Adding and modifying each do their check and their write in one
 * transaction and turn an error text into a DbError. Neither calls CheckSupplierTexts, so a caller
 * runs that first.
 */
#include "masterdata/suppliers.h"

#include "masterdata/table_columns.h"

namespace masterdata {

namespace {

const QString SupplierTable = QStringLiteral("供货商信息");

QString ColumnList() { return QuotedColumnList(SupplierColumns()); }

// Missing trailing texts count as empty, so a short list never writes a wrong column.
QVariantList SevenValues(const QStringList &texts) {
  QVariantList values;
  for (int i = 0; i < SupplierFieldCount; ++i) values.append(texts.value(i));
  return values;
}

}  // namespace

const QStringList &SupplierColumns() {
  static const QStringList columns = ColumnNames(SupplierTable);
  return columns;
}

store::Rows SupplierRecords(store::Database &db) {
  return db.Query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                      .arg(ColumnList(), store::Quoted(SupplierTable)));
}

QString CheckSupplierTexts(const QStringList &texts) {
  bool allEmpty = true;
  for (int i = 0; i < SupplierFieldCount; ++i) allEmpty = allEmpty && texts.value(i).isEmpty();
  // Tested before the name, or a wholly empty form would only be told that the name is missing.
  if (allEmpty) return QStringLiteral("错误：您还没有填入任何内容，信息无法提交！");
  if (texts.value(0).isEmpty()) return QStringLiteral("错误：供货商名称不能为空！");
  if (texts.value(1).isEmpty()) return QStringLiteral("错误：供货商地址不能为空！");
  return {};
}

bool AddSupplier(store::Database &db, const QStringList &texts) {
  bool added = false;
  const QString error = store::RunInTransaction(db, [&] {
    const QString taken = db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1")
                                        .arg(store::Quoted(SupplierTable),
                                             store::Quoted(SupplierColumns().first())),
                                    {texts.value(0)});
    // The query selects the constant 1 rather than a column, so a match cannot look like an empty
    // value.
    if (!taken.isEmpty()) return;
    db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1,?2,?3,?4,?5,?6,?7)")
                .arg(store::Quoted(SupplierTable), ColumnList()),
            SevenValues(texts));
    added = true;
  });
  if (!error.isEmpty()) throw store::DbError(error);
  return added;
}

bool ModifySupplier(store::Database &db, int position, const QStringList &texts) {
  // SQLite takes a negative OFFSET as 0, so without this test -1 would reach the first supplier.
  if (position < 0) return false;
  bool modified = false;
  const QString error = store::RunInTransaction(db, [&] {
    const store::Rows found =
        db.Query(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET ?1")
                     .arg(ColumnList(), store::Quoted(SupplierTable)),
                 {position});
    if (found.isEmpty()) return;
    const store::Row &record = found.first();
    int unchanged = 0;
    for (int i = 0; i < SupplierFieldCount; ++i) {
      // The rowid is at index 0 of the record, so field i is at i + 1.
      if (record.value(i + 1) == texts.value(i)) ++unchanged;
    }
    // Changing two fields leaves 5 unchanged and passes; changing three leaves 4 and is refused.
    // All seven unchanged passes too and counts as modified.
    if (unchanged < 5) return;
    QStringList assignments;
    for (int i = 0; i < SupplierFieldCount; ++i) {
      assignments.append(store::Quoted(SupplierColumns()[i]) + QStringLiteral(" = ?") +
                         QString::number(i + 1));
    }
    QVariantList values = SevenValues(texts);
    // The eighth value, for ?8; the seven texts fill ?1 to ?7.
    values.append(record.first().toLongLong());
    db.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?8")
                .arg(store::Quoted(SupplierTable), assignments.join(QLatin1Char(','))),
            values);
    modified = true;
  });
  if (!error.isEmpty()) throw store::DbError(error);
  return modified;
}

}  // namespace masterdata
