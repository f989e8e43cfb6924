#pragma once

#include <QString>

#include "store/database.h"

// The stock of weighed goods, kept in 库存表 like any other: its 数量 is the weight in stock
// to the gram, and its 小计 that weight at the purchase price, to the cent.
namespace weighed {

// Adds change (thousandths of the unit; below zero takes out) to the first stock record with
// the barcode and name, inside the caller's transaction. A line without such a record changes
// nothing; stock may go below zero, as it may for goods sold by the piece.
void ChangeWeighedStock(store::Database &db, const QString &barcode, const QString &name,
                        qint64 change);

}  // namespace weighed
