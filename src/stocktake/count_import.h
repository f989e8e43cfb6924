#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "store/database.h"

// Counts from a handheld's CSV file: one line per goods, its barcode and the quantity counted
// (a first line of titles is passed over). Every line that cannot be taken is listed with its
// reason (an unknown barcode, one already in the file, a quantity that is no count, text that
// is not in a readable encoding); nothing is recorded until the owner accepts the rest.
namespace stocktake {

struct CountImport {
  QList<QPair<QString, qint64>> counts;  // barcode, quantity in thousandths
  QStringList problems;                  // "第3行：…"
};

// Reads the file's bytes against the count in progress. Throws DbError.
CountImport ReadCountImport(store::Database &db, const QByteArray &bytes);

}  // namespace stocktake
