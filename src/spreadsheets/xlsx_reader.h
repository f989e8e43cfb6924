#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reading the first worksheet of an .xlsx file (a zip of XML parts) as rows of cell texts.
namespace spreadsheets {

struct SheetRows {
  // Row by row, each cell's shown text: shared and inline strings as they stand, numbers in
  // their shortest exact form (12.5, 6901234567892 — never an exponent for a barcode; whole
  // numbers exact below 2^53, others to the 15 digits a spreadsheet shows), dates
  // as 2027-01-03. Empty cells are empty texts; trailing empty cells may be left off.
  // rows[i] is the sheet's row i + 1 (empty rows between filled ones are kept, empty ones
  // after the last are not); a date-time shows as 2027-01-03 14:30:00, a time as 14:30:00.
  QList<QStringList> rows;
  // The first cell ("B7") that holds a formula, shown by the value the spreadsheet last
  // stored for it; empty when none does. A reader that wants values typed in, not worked out,
  // refuses the file by it.
  QString firstFormulaCell;
};

// Files above this size are refused before they are opened.
inline constexpr qint64 MaxSpreadsheetBytes = 100LL * 1024 * 1024;

// The rows of the first worksheet, or nothing with *error set to a clear "错误：…": not an
// .xlsx (or not a spreadsheet at all), damaged, password-protected (encrypted), too large,
// no worksheet.
std::optional<SheetRows> ReadXlsx(const QString &path, QString *error);

// What one read may unpack and hold, against files built to exhaust the machine: a small zip
// that inflates to gigabytes, a sheet whose one cell stands a million rows down.
struct XlsxReadLimits {
  qint64 unpackedBytes = 1024LL * 1024 * 1024;  // all parts read, together
  qint64 cells = 10'000'000;  // cells and rows held, empty ones before filled ones included
};
std::optional<SheetRows> ReadXlsx(const QString &path, QString *error,
                                  const XlsxReadLimits &limits);

}  // namespace spreadsheets
