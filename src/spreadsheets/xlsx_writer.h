#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "spreadsheets/sheet_table.h"

// Writing a list as an .xlsx workbook of one sheet: the titles in bold on a frozen first row,
// each column as its kind (numbers as numbers with the decimals their texts show, dates as
// dates, texts as texts), the columns as wide as their content.
namespace spreadsheets {

// The workbook's bytes, or nothing with *error set to the reason (a sentence to put after
// "错误："): a temporary file that could not be written, more rows than a sheet holds.
std::optional<QByteArray> XlsxBytes(const SheetTable &table, QString *error);

// The width of each column in characters of the sheet's font, a wide (Chinese, Japanese,
// Korean, full-width) character counting two: its widest cell as shown, the title included,
// with a margin, within sensible bounds.
QList<double> FittedColumnWidths(const SheetTable &table);

// Columns a text fills on screen: two for each wide character, one for any other.
int DisplayColumns(const QString &text);

}  // namespace spreadsheets
