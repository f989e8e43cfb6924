#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A CSV text as rows of cells, the way spreadsheet programs write it: cells split at commas
// (at tabs when the first line holds tabs and no comma: "Unicode text" saved by a
// spreadsheet), a cell in double quotes may hold commas, line breaks and doubled quotes,
// lines end with LF, CR LF or CR. Every line is a row, empty lines too (as empty rows), so a
// row's place is the line number a spreadsheet shows.
namespace imports {

// The rows, or nothing with *error set to the "错误：…" of a quote that never closes.
std::optional<QList<QStringList>> ParseCsv(const QString &text, QString *error);

}  // namespace imports
