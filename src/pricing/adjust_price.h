#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// A price adjustment: one document in the year's 调价单 and the new prices on every stock
// record of the goods.
namespace pricing {

struct AdjustRequest {
  QString barcode;            // 标签1
  QString name;               // 标签24
  QString oldWholesalePrice;  // 标签47
  QString oldSellingPrice;    // 标签39
  QString newWholesalePrice;  // 编辑框44, as typed; empty keeps the price
  QString newSellingPrice;    // 编辑框45, as typed; empty keeps the price
  int reason = -1;            // position in 组合框9 (stored "0", "1", "2"), -1 for none
};

// The first failing check's message ("错误：…"), or the empty text when the request may be
// carried out.
QString CheckAdjustRequest(const AdjustRequest &request);

// Writes the document (numbered by the year's document count including itself, so the
// first of a year is 1) and the new prices in one transaction. Returns the empty text, or
// the reason the write failed (then nothing is written).
QString AdjustPrice(store::Database &db, const AdjustRequest &request, const QDateTime &moment);

}  // namespace pricing
