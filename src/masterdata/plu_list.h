#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"
#include "store/shop.h"

// The list of weighed goods that the label scale's own software imports, so the scale knows
// each PLU's name, price per unit and unit: as CSV (like the program's other exports: UTF-8
// with a byte order mark, titles first) or as tab-separated text in GB18030, one goods a line
// without titles, which is what scale software on Chinese PCs reads.
namespace masterdata {

struct PluListEntry {
  int plu = 0;
  QString name;
  QString price;  // yuan with two decimals; empty while the goods has no stock record or no 售价
  QString unit;   // "kg", "斤", "g"
};

enum class PluListFormat { Csv, Text };

// Every weighed goods by PLU: the name of its first catalogue record (else of its first stock
// record) and the selling price (售价) of its first stock record.
QList<PluListEntry> ReadPluList(store::Database &db);

QStringList PluListTitles();
// A name as one field of one line: tabs, line breaks and other control characters become
// blanks, so no name can end a line or a field early.
QString PluListName(const QString &name);
QByteArray PluListBytes(const QList<PluListEntry> &entries, PluListFormat format);

// Writes the list to path (whole or not at all, never over the shop's own files) and returns
// the status-bar text: "提示：…" with the count on success, else "错误：…" and nothing written.
QString ExportPluList(const store::Shop &shop, const QString &path, PluListFormat format);

}  // namespace masterdata
