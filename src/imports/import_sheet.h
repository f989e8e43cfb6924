#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A goods file as the import reads it: an .xlsx workbook (its first worksheet) or a CSV text
// file, told apart by their contents, not their names. The first row is the header; every
// other row that holds a cell is a row of goods.
namespace imports {

struct ImportSheet {
  QString fileName;    // shown in messages, without the folder
  QStringList header;  // as wide as the widest row; a header cell may be empty
  QList<QStringList> rows;  // the rows of goods, each as wide as the header, cells trimmed
  QList<int> rowNumbers;    // each row's place in the file as a spreadsheet shows it (header: 1)
};

// The sheet, or nothing with *error set to a clear "错误：…": a file that cannot be read, is
// larger than the import takes, is no spreadsheet, a damaged or password-protected workbook,
// an empty file or sheet, a header without any goods, a formula in a cell.
std::optional<ImportSheet> ReadImportSheet(const QString &path, QString *error);

}  // namespace imports
