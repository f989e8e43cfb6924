#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

#include "store/database.h"

// The profit series prices every sale line at today's 进价 of each stock record of its goods
// (barcode and name). The month summary keeps the profit as two halves, the lines' amounts
// times the number of stock records and their quantities times the sum of the purchase
// prices; when the stock records of goods change, both halves are repriced from the goods'
// per-month quantities and amounts.
namespace summaries {

using GoodsKey = std::pair<QString, QString>;  // barcode, name

struct GoodsCost {
  qint64 records = 0;    // stock records of the goods
  qint64 priceSum = 0;   // their 进价 in thousandths
  qint64 maxPrice = 0;   // the largest |进价| in thousandths
  qint64 irregular = 0;  // prices that are no whole number of thousandths
  bool operator==(const GoodsCost &) const = default;
};

// Adds one stock record's 进价 text to cost.
void AddStockPrice(GoodsCost &cost, const QString &priceText);

// Today's cost of goods, from the stock table.
GoodsCost CurrentGoodsCost(store::Database &db, const GoodsKey &goods);

// Records the cost the month summaries are priced at for goods.
void StoreGoodsCost(store::Database &db, const GoodsKey &goods, const GoodsCost &cost);

// Brings the month summaries of every year in line with the goods' stock records as they
// are now, and returns the cost they are priced at. Call inside the transaction that changed
// a stock record's barcode, name or 进价, or added one, for the goods before and after.
GoodsCost SyncGoodsCost(store::Database &db, const GoodsKey &goods);

// Whether the two halves of a goods-month row (its GoodsMonths values) give exactly what
// pricing each line against each record gives: every price a whole number of thousandths,
// whole quantities, and lines small enough that single precision cannot move a thousandth.
bool PricedExactly(const QStringList &goodsMonth, const GoodsCost &cost);

// The years whose summaries exist.
QList<int> SummaryYears(store::Database &db);

}  // namespace summaries
