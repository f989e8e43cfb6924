#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The stock records of one category as the sixteen columns of the inventory list
// (stockList) and the price-adjustment list (goodsList).
namespace reports {

// Column positions of a stock line.
enum StockLineColumn {
  BrandColumn = 0,
  BarcodeColumn = 1,
  NameColumn = 3,
  PurchasePriceColumn = 8,
  SellingPriceColumn = 9,
  WholesalePriceColumn = 10,
  QuantityColumn = 11,
  StockValueColumn = 12,     // 小计: the quantity at the weighted purchase price
  WeightedPriceColumn = 13,  // 综合进价
  MarginRateColumn = 14,
  GrossProfitColumn = 15,
};

// Every 库存表 record whose 商品类别 equals category exactly, in table order: its other
// columns from 品牌商标 to 综合进价, then the margin rate and the gross profit. With
// hideEmptyStock, records whose quantity reads as 0 are left out.
// The columns of a stock line that show or give away the purchase price.
inline QList<int> StockLineCostColumns() {
  return {PurchasePriceColumn, StockValueColumn, WeightedPriceColumn, MarginRateColumn,
          GrossProfitColumn};
}

QList<QStringList> CategoryGoods(store::Database &db, const QString &category,
                                 bool hideEmptyStock);
// The stock lines of the goods given (barcode, name), in the stock's table order: the same
// columns as CategoryGoods, whatever their category.
QList<QStringList> GoodsStockLines(store::Database &db,
                                   const QList<std::pair<QString, QString>> &goods);

}  // namespace reports
