#include "masterdata/parameter_lists.h"

#include "masterdata/table_columns.h"

namespace masterdata {

namespace {

const QString ParameterTable = QStringLiteral("参数表");

QString ColumnOfKind(int kind) { return ColumnNames(ParameterTable).value(kind); }

}  // namespace

QStringList ParameterValues(store::Database &db, int kind) {
  const QString column = ColumnOfKind(kind);
  if (column.isEmpty()) return {};
  QStringList values;
  db.Each(QStringLiteral("SELECT %1 FROM %2 WHERE COALESCE(%1,'') <> '' ORDER BY rowid")
              .arg(store::Quoted(column), store::Quoted(ParameterTable)),
          {}, [&](const store::Row &row) {
            values.append(row.value(0));
            return true;
          });
  return values;
}

void AddParameterValue(store::Database &db, int kind, const QString &text) {
  const QString column = ColumnOfKind(kind);
  if (column.isEmpty() || text.isEmpty()) return;
  const QString table = store::Quoted(ParameterTable);
  const QString quoted = store::Quoted(column);
  // Whether the value is known, which slot is free and the write that fills it are one
  // transaction: two tills adding to the same list at once must not both take the same
  // free slot, nor both add the same value.
  const auto fill = [&] {
    const QString known = db.Scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1").arg(table, quoted), {text});
    if (!known.isEmpty()) return;
    const QString freeSlot = db.Scalar(
        QStringLiteral("SELECT rowid FROM %1 WHERE COALESCE(%2,'') = '' ORDER BY rowid LIMIT 1")
            .arg(table, quoted));
    if (freeSlot.isEmpty()) {
      db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1)").arg(table, quoted), {text});
    } else {
      // Written only while the slot is still empty, so a slot taken since cannot be
      // overwritten even by a transaction that did not see it taken.
      db.Exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2 AND COALESCE(%2,'') = ''")
                  .arg(table, quoted),
              {text, freeSlot.toLongLong()});
      if (db.ChangedRows() != 1) {
        throw store::DbError(QStringLiteral("参数表已被其他收银台修改，请重试"), true);
      }
    }
  };
  if (db.InTransaction()) {
    fill();
    return;
  }
  const QString error = store::RunInTransaction(db, fill);
  if (!error.isEmpty()) throw store::DbError(error);
}

}  // namespace masterdata
