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
// The empty text means not found.
QString LookUpBarcode(store::Database &db, const QString &barcode, const PriceAsker &askPrice);

// Saves a selling price on one stock record.
void SaveSellingPrice(store::Database &db, qint64 rowid, const QString &price);

}  // namespace sales
