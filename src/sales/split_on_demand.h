#pragma once

#include <QString>

#include "sales/stock_record.h"
#include "store/database.h"

namespace sales {

// Opens one unit of a parent goods into its child units when the child's barcode is scanned
// and the child has no stock record: the parent loses one unit, and a new, priced child
// record holds the split quantity at the parent's purchase price shared out. The price is
// asked for before anything is written, and both records are written in one transaction,
// so a cancelled price, a pair whose parent is not in stock or whose child has no catalogue
// record, or a failed write leaves the stock as it was. Returns whether a unit was opened;
// throws store::DbError when the write fails. The parent's stock is read, and the child
// checked to be still without a stock record, inside the writing transaction: when another
// till opened the same case while the price was asked, nothing is opened here (false) and
// the other till's child record is the one to sell from. The child's price goes in as a price given at
// the scan (WritePriceFromScan), in the same transaction.
bool SplitOnDemand(store::Database &db, const QString &childBarcode, const PriceAsker &askPrice,
                   const ScanPricing &who = {});

}  // namespace sales
