/*
 * Reads stock records by barcode in table order, turns a record into a line for the sale grid, and
 * derives the system's selling price from a purchase price.
 */
#include "sales/stock_record.h"

#include "store/value_text.h"

namespace sales {

QList<StockRecord> StockRecordsWithBarcode(store::Database &db, const QString &barcode) {
  QList<StockRecord> records;
  db.Each(QStringLiteral("SELECT rowid, \"条码\", \"商品名称\", \"单位\", \"规格型号\", \"进价\", "
                         "\"售价\" FROM \"库存表\" WHERE \"条码\" = ?1 ORDER BY rowid"),
          {barcode}, [&](const store::Row &row) {
            // Fills StockRecord by position, so the SELECT's columns must stay in the order of the
            // struct's fields.
            records.append({row[0].toLongLong(), row[1], row[2], row[3], row[4], row[5], row[6]});
            return true;
          });
  return records;
}

SaleLine SaleLineOf(const StockRecord &record) {
  return {record.barcode, record.name, record.unit, record.packingSize, record.sellingPrice};
}

// The inner rounding can change the result: 12.60 becomes 13, then 16.9, then 17, while 12.60 ×
// 1.3 = 16.38 would round to 16.
double SystemPrice(const QString &purchasePriceText) {
  return store::RoundTo(store::RoundTo(store::ReadAmount(purchasePriceText), 0) * 1.3, 0);
}

}  // namespace sales
