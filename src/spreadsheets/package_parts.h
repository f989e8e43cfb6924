#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "spreadsheets/cell_texts.h"
#include "spreadsheets/read_faults.h"
#include "spreadsheets/zip_parts.h"

// The parts of an .xlsx package around its first sheet, found the way a spreadsheet program
// finds them: by following the package's relationships, not by guessing file names.
namespace spreadsheets {

struct Fault {
  ReadFault kind;
  QString detail;
};
using Failure = std::optional<Fault>;

// The fault a part's read outcome stands for (nothing for Read).
Failure FaultOfOutcome(ZipParts::Outcome outcome, const ZipParts &parts, qint64 unpackedLimit);

struct WorkbookParts {
  QString sheet;          // the first worksheet (visible ones before hidden ones)
  QString sharedStrings;  // empty when the workbook has none
  QString styles;         // empty when the workbook has none
  bool dates1904 = false;
};
Failure FindWorkbookParts(ZipParts &parts, qint64 unpackedLimit, WorkbookParts *found);

// The shared string table, each entry's text as shown (phonetic guides left out).
Failure ReadSharedStrings(ZipParts &parts, const QString &part, qint64 unpackedLimit,
                          QStringList *strings);

// What each cell style (by its index in the style sheet) makes of a number.
Failure ReadStyleKinds(ZipParts &parts, const QString &part, qint64 unpackedLimit,
                       QList<NumberKind> *kinds);

}  // namespace spreadsheets
