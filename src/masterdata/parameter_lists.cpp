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
  const QString known = db.Scalar(
      QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1").arg(table, quoted), {text});
  if (!known.isEmpty()) return;
  const QString freeSlot = db.Scalar(
      QStringLiteral("SELECT rowid FROM %1 WHERE COALESCE(%2,'') = '' ORDER BY rowid LIMIT 1")
          .arg(table, quoted));
  if (freeSlot.isEmpty()) {
    db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1)").arg(table, quoted), {text});
  } else {
    db.Exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(table, quoted),
            {text, freeSlot.toLongLong()});
  }
}

}  // namespace masterdata
