#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "store/database.h"
#include "summaries/summary_tables.h"

// The one place where the tills' own summary rows become the shop's: every reader of the
// summaries reads them through here.
namespace summaries {

struct MergedRows {
  // The table's keys without the till, then its values.
  QStringList columns;
  // One row per key, every till's row of that key merged by the table's rules (sums added,
  // maxima taken, the texts of the row whose 首行 is lowest over all tills), in key order.
  QList<store::Row> rows;
  int Column(const QString &name) const { return int(columns.indexOf(name)); }
};

// The rows of table (of year, for a year table) whose columns equal the given texts.
MergedRows ReadAllTills(store::Database &db, const SummaryTable &table, int year,
                        const QList<QPair<QString, QString>> &equal = {});

}  // namespace summaries
