#pragma once

#include <QString>

#include "purchasing/purchase_columns.h"
#include "store/database.h"

// What a confirmed purchase line does to the stored data. Each runs inside the
// confirmation's transaction and throws store::DbError when a write fails.
namespace purchasing {

// Appends the line record to the purchase-line table and then runs TouchCatalogue.
void WritePurchaseDetail(store::Database &db, const QString &lineTable, const QString &autoNumber,
                         const QString &manualNumber, const PurchaseLine &line);

// The first catalogue record with the line's barcode takes the line's non-empty columns
// 1 to 6; without one, a record with the barcode and the name is added.
void TouchCatalogue(store::Database &db, const PurchaseLine &line);

// The weighted purchase price after adding quantity at price to old quantity at old price,
// rounded to two places and kept in single precision. With nothing in stock before the
// purchase (zero, or sold below zero) there is nothing to weigh, and the line's own price
// stands: weighing a negative stock would push the price outside both prices (−5 at 3 and 10
// at 4 would give 5). The same holds when the two quantities cancel out.
float WeightedPrice(float price, float quantity, float oldPrice, float oldQuantity);

// The stock record of the line's barcode and name takes the line: its texts, its prices
// (a gift keeps the old 进价), the added quantity, the weighted price and the stock value; a
// missing record is added. With keepPrices the record's 售价 and 批发价 stay as they are (a
// new record has none yet: its goods are priced like other unpriced goods); returns whether
// the line's prices differed from those kept.
bool StockIn(store::Database &db, const PurchaseLine &line, bool keepPrices = false);

}  // namespace purchasing
