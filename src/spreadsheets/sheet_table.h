#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A list as the program shows it, ready to be written into a spreadsheet: titles, rows of
// shown texts, and what each column holds.
namespace spreadsheets {

enum class ColumnKind {
  Text,      // written as text whatever it looks like (barcodes, document numbers)
  Number,    // amounts, prices, quantities, counts: 12.5, -3, 0.001
  Percent,   // 12.50% and the like, written as the number 0.125
  Date,      // 2019年1月5日, 2019-01-05
  DateTime,  // 2019年1月5日14时30分, 2019-01-05 14:30:00
  ByCell,    // a column of captions' values (a date, a name, a count): each cell as it reads
};

struct SheetTable {
  QString name;  // the sheet's name, when it has one
  QStringList titles;
  QList<ColumnKind> kinds;  // one per title; a missing one is Text
  QList<QStringList> rows;  // shown texts; a cell that does not read as its kind stays text
};

}  // namespace spreadsheets
