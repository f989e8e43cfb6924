#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// Catalogue goods without a stock record have no selling price and cannot be sold; these
// rules find them and give them a stock record carrying a price.
namespace pricing {

// Catalogue column positions (商品基本信息 order) used here.
enum CatalogueColumn {
  CategoryColumn = 0,
  BrandColumn = 1,
  BarcodeColumn = 2,
  NameColumn = 3,
  UnitColumn = 4,
  ModelColumn = 5,
  KeyIndicatorColumn = 10,
  IndicatorColumn = 11,
  SplitBarcodeColumn = 15,
  CatalogueColumnCount = 17,
};

// True when some 库存表 record has this 条码 and this 商品名称 (exact comparisons).
bool HasStockRecord(store::Database &db, const QString &barcode, const QString &name);

// The position of the first catalogue row (columns as in 商品基本信息) whose goods have no
// stock record, -1 when every row has one. The stock table is read once for all rows.
int FindUnpricedGoods(store::Database &db, const QList<QStringList> &catalogueRows);

// The goods being priced as they stand in pricingTargetLabel: each column followed by "\r\n".
QString PricingTargetText(const QStringList &catalogueRow);
// The seventeen columns back from that text; empty when it holds no goods.
QStringList PricingTargetFields(const QString &targetText);

// The stock record PriceGoods adds, inside the caller's transaction: the goods' texts from
// fields (as PricingTargetFields gives them), sellingPrice as its 售价, the purchase and
// wholesale prices when known (empty otherwise), no quantity, and 自拆分 "1" for self-barcode
// goods. Throws store::DbError.
void AddStockRecord(store::Database &db, const QStringList &fields, const QString &sellingPrice,
                    const QString &purchasePrice = {}, const QString &wholesalePrice = {});

enum class PriceResult { Priced, AlreadyPriced, Failed };

// Adds the stock record of the goods (fields as PricingTargetFields gives them) with
// sellingPrice as its 售价 and 自拆分 "1" for self-barcode goods. Goods that already have a
// stock record are left as they are (AlreadyPriced). On Failed, *error holds the reason.
PriceResult PriceGoods(store::Database &db, const QStringList &fields,
                       const QString &sellingPrice, QString *error);

}  // namespace pricing
