#pragma once

#include <QList>
#include <QStringList>

#include "spreadsheets/cell_texts.h"
#include "spreadsheets/package_parts.h"
#include "spreadsheets/zip_parts.h"

// The cells of one worksheet part, as rows of shown texts.
namespace spreadsheets {

struct SheetSources {
  const QStringList &sharedStrings;
  const QList<NumberKind> &styleKinds;
  bool dates1904 = false;
  qint64 cellLimit = 0;      // cells held, empty ones before a filled one included
  qint64 unpackedLimit = 0;  // for the message only; the budget is the parts'
};

// Row i of *rows is the sheet's row i + 1. Only filled cells are placed, so rows end with a
// filled cell and the last row is one that has one. *firstFormula, when given, receives the
// name of the first cell that holds a formula (its stored value is read like any other).
Failure ReadSheetRows(ZipParts &parts, const QString &sheet, const SheetSources &sources,
                      QList<QStringList> *rows, QString *firstFormula = nullptr);

// "B7" for the cell in column 2 (from 1) of row 7.
QString CellName(int column, int row);

}  // namespace spreadsheets
