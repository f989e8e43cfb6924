#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "operators/owner_approval.h"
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

// The cashier's answer for goods without a selling price: the price text to save and, when
// the operator may not price goods alone, the owner who approved it at the till.
struct ScanPrice {
  ScanPrice(const QString &price) : price(price) {}  // NOLINT: a plain price converts
  ScanPrice(const QString &price, const std::optional<operators::OwnerApproval> &approval)
      : price(price), approval(approval) {}
  QString price;
  std::optional<operators::OwnerApproval> approval;
};

// The answer for goods without a selling price, or nothing when the pricing was cancelled.
using PriceAsker = std::function<std::optional<ScanPrice>(const StockRecord &record)>;

// Who prices goods at the scan, for the price-adjustment record the price is written with.
struct ScanPricing {
  QString operatorName;  // the signed-in account; empty in a shop without accounts
  QDateTime moment;      // the time of the record; the clock's now when not given
};

// Stock records with this barcode, in table order.
QList<StockRecord> StockRecordsWithBarcode(store::Database &db, const QString &barcode);
// The goods as the sale grid receives them.
SaleLine SaleLineOf(const StockRecord &record);

// RoundTo(RoundTo(purchase price, 0) × 1.3, 0): whole yuan, raised by 30 %, whole yuan again.
double SystemPrice(const QString &purchasePriceText);

}  // namespace sales
