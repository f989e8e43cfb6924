#include "sales/look_up_barcode.h"

#include "sales/split_on_demand.h"
#include "store/separators.h"

namespace sales {

void SaveSellingPrice(store::Database &db, qint64 rowid, const QString &price) {
  db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"售价\" = ?1 WHERE rowid = ?2"), {price, rowid});
}

QString LookUpBarcode(store::Database &db, const QString &barcode, const PriceAsker &askPrice) {
  QString result;
  for (StockRecord &record : StockRecordsWithBarcode(db, barcode)) {
    if (record.sellingPrice.isEmpty()) {
      // Goods without a price are priced on the spot and sold alone; the priced matches met
      // before them are not offered.
      const std::optional<QString> price = askPrice(record);
      if (!price) return {};
      SaveSellingPrice(db, record.rowid, *price);
      record.sellingPrice = *price;
      return SaleLineText(SaleLineOf(record));
    }
    result += SaleLineText(SaleLineOf(record)) + store::RecordSeparator;
  }
  if (!result.isEmpty()) return result;

  SplitOnDemand(db, barcode, askPrice);
  const QList<StockRecord> opened = StockRecordsWithBarcode(db, barcode);
  if (opened.isEmpty()) return {};
  return SaleLineText(SaleLineOf(opened.first()));
}

}  // namespace sales
