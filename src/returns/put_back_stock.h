#pragma once

#include <QString>

#include "store/database.h"

// Returned goods back into 库存表: the mirror of the checkout's sales::TakeOutOfStock.
namespace returns {

// Adds the returned quantity to the first stock record with the barcode and name. Goods sold
// by the piece under their own barcode take pieces back out of 自拆分 (the pieces sold from the
// opened unit); when that runs below nothing, whole units of piecesPerUnit go back into 数量
// first, just as selling them took whole units out. A line without such a record changes
// nothing.
void PutBackInStock(store::Database &db, bool selfBarcode, const QString &barcode,
                    const QString &name, const QString &quantity, int piecesPerUnit);

}  // namespace returns
