/*
 * Turns the column definitions of a schema table into a name list and a quoted SQL column list,
 * keeping the schema's order so values can be bound by position.
 */
#include "masterdata/table_columns.h"

#include "store/database.h"
#include "store/schema.h"

namespace masterdata {

QStringList ColumnNames(const QString &table) {
  QStringList names;
  for (const store::ColumnDef &column : store::TableByName(table).columns) names.append(column.name);
  return names;
}

QString QuotedColumnList(const QStringList &columns) {
  QStringList quoted;
  for (const QString &column : columns) quoted.append(store::Quoted(column));
  return quoted.join(QLatin1Char(','));
}

}  // namespace masterdata
