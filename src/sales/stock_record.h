#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "sales/sale_line_text.h"
#include "store/database.h"

// The columns of a 库存表 record that the counter reads, with the record's place in the table.
namespace sales {

struct StockRecord {
  qint64 rowid = 0;
  QString barcode;        // 条码
  QString name;           // 商品名称
  QString unit;           // 单位
  QString packingSize;  // 规格型号
  QString purchasePrice;  // 进价
  QString sellingPrice;   // 售价
};

// The cashier's answer for goods without a selling price: the price text to save, or
// nothing when the pricing was cancelled.
using PriceAsker = std::function<std::optional<QString>(const StockRecord &record)>;

// Stock records with this barcode, in table order.
QList<StockRecord> StockRecordsWithBarcode(store::Database &db, const QString &barcode);
// The goods as the sale grid receives them.
SaleLine SaleLineOf(const StockRecord &record);

// RoundTo(RoundTo(purchase price, 0) × 1.3, 0): whole yuan, raised by 30 %, whole yuan again.
double SystemPrice(const QString &purchasePriceText);

}  // namespace sales
