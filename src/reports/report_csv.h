#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "store/database.h"
#include "store/shop.h"

// A shown list as a CSV file a spreadsheet opens: UTF-8 with a byte order mark (so the
// Chinese texts read right), one line of titles, then one line per row.
namespace reports {

// The file's bytes. A cell holding a comma, a double quote or a line break is quoted, its
// quotes doubled; lines end with CR LF. A cell a spreadsheet would run as a formula (one
// starting with =, +, -, @, a tab or a carriage return) is written quoted behind an apostrophe,
// so it opens as the text it was; a cell that is wholly a number (-12.5, +3, 1e-05, -5%) is
// left as it is, so money columns stay numbers.
QByteArray CsvBytes(const QStringList &titles, const store::Rows &rows);

// Writes the file whole or not at all (an existing file is replaced only on success), never
// over one of the shop's own files (store::ExportPlaceRefusal). Returns the empty text on
// success, else the reason.
QString WriteCsvFile(const store::Shop &shop, const QString &path, const QStringList &titles,
                     const store::Rows &rows);

}  // namespace reports
