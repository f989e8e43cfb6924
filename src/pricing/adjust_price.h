#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// A price adjustment: one document in the year's 调价单 and the new prices on every stock
// record of the goods.
namespace pricing {

struct AdjustRequest {
  QString barcode;            // barcodeLabel
  QString name;               // goodsNameLabel
  QString oldWholesalePrice;  // currentWholesalePriceLabel
  QString oldSellingPrice;    // currentSellingPriceLabel
  QString newWholesalePrice;  // newWholesalePriceBox, as typed; empty keeps the price
  QString newSellingPrice;    // newSellingPriceBox, as typed; empty keeps the price
  int reason = -1;            // position in reasonBox (stored "0", "1", "2"), -1 for none
  QString operatorName;       // the signed-in account; empty in a shop without accounts
};

// The first failing check's message ("错误：…"), or the empty text when the request may be
// carried out.
QString CheckAdjustRequest(const AdjustRequest &request);

// Writes the document (numbered by the year's document count including itself, so the
// first of a year is 1) and the new prices in one transaction. The old prices recorded are
// the first stock record's of the goods as read in that transaction, not the request's (the
// screen's, which may be stale); the request's only for goods no longer in stock. Returns the
// empty text, or the reason the write failed (then nothing is written).
QString AdjustPrice(store::Database &db, const AdjustRequest &request, const QDateTime &moment);
// The writing of AdjustPrice inside the caller's transaction, for a price given elsewhere (at
// the counter) that must leave the same record: returns the document's number; throws
// store::DbError when a write fails.
QString WriteAdjustment(store::Database &db, const AdjustRequest &request,
                        const QDateTime &moment);
// The position in the reasons list of a price set by the market ("根据市场调整价格").
constexpr int MarketPriceReason = 2;

}  // namespace pricing
