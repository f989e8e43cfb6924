/*
 * Turns a scanned barcode into sale line text, storing a price or opening a parent unit on the way
 * where needed. LookUpBarcode walks the matching records, leaves the walk at the first one without
 * a price, and tries SplitOnDemand when nothing matched. WritePriceFromScan expects a transaction
 * to be open already; SavePriceFromScan opens one around it.
 */
#include "sales/look_up_barcode.h"

#include "pricing/adjust_price.h"
#include "sales/counter_overrides.h"
#include "sales/split_on_demand.h"
#include "store/clock.h"
#include "store/separators.h"

namespace sales {

void WritePriceFromScan(store::Database &db, const StockRecord &record, const ScanPrice &price,
                        const ScanPricing &who) {
  const QDateTime moment = who.moment.isValid() ? who.moment : store::Now();
  pricing::AdjustRequest request;
  request.barcode = record.barcode;
  request.name = record.name;
  // The record's prices as stored now, inside the writing transaction: the record the
  // cashier priced may have been priced by another till meanwhile.
  const store::Rows stored = db.Query(
      QStringLiteral("SELECT \"批发价\", \"售价\" FROM \"库存表\" WHERE rowid = ?1"), {record.rowid});
  // If the row has gone meanwhile, the old wholesale price is left empty and the old selling price
  // comes from the record in hand.
  request.oldWholesalePrice = stored.isEmpty() ? QString() : stored[0][0];
  request.oldSellingPrice = stored.isEmpty() ? record.sellingPrice : stored[0][1];
  request.newSellingPrice = price.price;
  request.reason = pricing::MarketPriceReason;
  request.operatorName = who.operatorName;
  // The adjustment is written first because the approval record below carries its number.
  const QString number = pricing::WriteAdjustment(db, request, moment);
  if (price.approval) {
    const CounterOverride priced{OverrideKind::PriceAtScan, record.barcode, record.name,
                                  QString(), price.price, QString()};
    operators::RecordAction(db, ApprovalRecord(priced, who.operatorName, *price.approval, number));
  }
}

void SavePriceFromScan(store::Database &db, const StockRecord &record, const ScanPrice &price,
                       const ScanPricing &who) {
  const QString error =
      store::RunInTransaction(db, [&] { WritePriceFromScan(db, record, price, who); });
  // Throwing keeps LookUpBarcode from returning a line with a price that was not stored.
  if (!error.isEmpty()) throw store::DbError(error);
}

QString LookUpBarcode(store::Database &db, const QString &barcode, const PriceAsker &askPrice,
                      const ScanPricing &who) {
  QString result;
  for (StockRecord &record : StockRecordsWithBarcode(db, barcode)) {
    if (record.sellingPrice.isEmpty()) {
      // Goods without a price are priced on the spot and sold alone; the priced matches met
      // before them are not offered.
      const std::optional<ScanPrice> price = askPrice(record);
      if (!price) return {};
      SavePriceFromScan(db, record, *price, who);
      // The record in hand was read before the save, so it is brought up to date here for the text
      // to carry the new price.
      record.sellingPrice = price->price;
      return SaleLineText(SaleLineOf(record));
    }
    result += SaleLineText(SaleLineOf(record)) + store::RecordSeparator;
  }
  if (!result.isEmpty()) return result;

  SplitOnDemand(db, barcode, askPrice, who);
  // Read again, because a child record made by the split was not there for the first query.
  const QList<StockRecord> opened = StockRecordsWithBarcode(db, barcode);
  if (opened.isEmpty()) return {};
  return SaleLineText(SaleLineOf(opened.first()));
}

}  // namespace sales
