#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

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

// The columns of the table's merged rows: its keys without the till, then its values.
QStringList MergedColumns(const SummaryTable &table);

// One merged row as EachMergedRow gives it, its cells in the order of MergedColumns; valid
// until the next row. A cell is read only when asked for, so a reader of many rows makes
// texts only of the cells it shows.
class MergedCells {
 public:
  // The cell's text as UTF-8; no data() for a NULL cell.
  QByteArrayView Utf8(int column) const;
  // The cell as ReadAllTills gives it.
  QString Text(int column) const;
  // summaries::Whole of the cell.
  qint64 Whole(int column) const;

 private:
  friend void EachMergedRow(store::Database &, const SummaryTable &, int,
                            const QList<QPair<QString, QString>> &,
                            const std::function<void(const MergedCells &)> &);
  std::vector<std::string> m_bytes;
  std::vector<char> m_null;
};

// The rows ReadAllTills gives, one at a time, in the order of the table's key index as the
// database gives it: by the keys' bytes on SQLite, by the server's collation on a server.
void EachMergedRow(store::Database &db, const SummaryTable &table, int year,
                   const QList<QPair<QString, QString>> &equal,
                   const std::function<void(const MergedCells &)> &fn);

}  // namespace summaries
