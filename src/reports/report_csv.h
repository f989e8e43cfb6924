#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "store/database.h"

// A shown list as a CSV file a spreadsheet opens: UTF-8 with a byte order mark (so the
// Chinese texts read right), one line of titles, then one line per row.
namespace reports {

// The file's bytes. A cell holding a comma, a double quote or a line break is quoted, its
// quotes doubled; lines end with CR LF.
QByteArray CsvBytes(const QStringList &titles, const store::Rows &rows);

// Writes the file whole or not at all (an existing file is replaced only on success).
// Returns the empty text on success, else the reason.
QString WriteCsvFile(const QString &path, const QStringList &titles, const store::Rows &rows);

}  // namespace reports
