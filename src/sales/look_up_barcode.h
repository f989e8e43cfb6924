#pragma once

#include <QString>

#include "sales/stock_record.h"
#include "store/database.h"

namespace sales {

// What a scanned barcode puts on offer: every priced stock record with the barcode, in table
// order, each SaleLineText followed by RecordSeparator. The first unpriced record met is
// priced through askPrice instead and returned alone (without a separator); a cancelled
// pricing returns the empty text. A barcode in no stock record may be a split child: then
// one parent unit is opened (SplitOnDemand) and the new child record is returned.
// The empty text means not found. A price given at the scan is written as the price page
// writes one (a 调价单 record and the goods' stock records, SavePriceFromScan).
QString LookUpBarcode(store::Database &db, const QString &barcode, const PriceAsker &askPrice,
                      const ScanPricing &who = {});

// Writes the price given at the scan for the goods of record in one transaction: a record in
// the year's 调价单 by who (reason "根据市场调整价格", the stored prices as they were), the new
// 售价 on every stock record of the goods, and, when an owner approved it, the approval in
// 操作记录 on the adjustment's number. Throws store::DbError when it cannot be written.
void SavePriceFromScan(store::Database &db, const StockRecord &record, const ScanPrice &price,
                       const ScanPricing &who);
// The same inside the caller's transaction.
void WritePriceFromScan(store::Database &db, const StockRecord &record, const ScanPrice &price,
                        const ScanPricing &who);

}  // namespace sales
