#pragma once

#include <QString>
#include <QStringList>

// Column names of the master-data tables as the schema declares them, so the statements
// here name the columns of the one table definition.
namespace masterdata {

// The columns of a table of the schema, in table order.
QStringList ColumnNames(const QString &table);
// The columns, each double-quoted, joined with commas.
QString QuotedColumnList(const QStringList &columns);

}  // namespace masterdata
