#pragma once

#include <QString>
#include <QStringList>

#include "store/database.h"

namespace sales {

// Entries "条码  商品名称  规格型号" of the stock records whose name contains part
// (case-sensitive), in table order.
QStringList SearchByName(store::Database &db, const QString &part);
// The barcode of an entry: its text up to the first two blanks.
QString BarcodeOfEntry(const QString &entry);

}  // namespace sales
