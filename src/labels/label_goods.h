#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The goods a shelf label is printed for, with what the label shows of them. Goods are the
// priced stock records (库存表 with a 售价), one per barcode and name (the first record in
// table order, as the counter prices them); what the stock record does not keep (产地) comes
// from the catalogue record of the barcode.
namespace labels {

struct LabelGoods {
  QString barcode;        // 条码
  QString name;           // 商品名称
  QString category;       // 商品类别
  QString packingSize;  // 规格型号 (the stock record's, else the catalogue's)
  QString unit;           // 单位; for goods sold by weight their weight unit (kg, 斤, g)
  QString origin;         // 产地 of the catalogue
  // The goods' grade or key indicator: the stock record's 主要参数 names it (等级, 酒精度 …)
  // and 参数 holds it; an unnamed one is shown as 等级. Empty when 参数 is empty.
  QString gradeCaption;
  QString grade;
  QString price;         // 售价 as stored
  bool weighed = false;  // sold by weight: the price is per unit of weight
  QString lastPrinted;   // the price of its newest label, empty when never printed
};

// Goods are told apart by barcode and name, as in the stock table.
struct GoodsKey {
  QString barcode;
  QString name;
  friend bool operator==(const GoodsKey &, const GoodsKey &) = default;
};
size_t qHash(const GoodsKey &key, size_t seed = 0);

// Every priced goods, in stock order.
QList<LabelGoods> PricedGoods(store::Database &db);
// The priced goods of one stock category, in stock order.
QList<LabelGoods> GoodsOfCategory(store::Database &db, const QString &category);
// The priced goods among keys, in the order of keys; unknown or unpriced ones are left out.
QList<LabelGoods> GoodsOfKeys(store::Database &db, const QList<GoodsKey> &keys);
// The goods whose 售价 is not the price of their newest label (compared as money: 12.5 is
// 12.50), or that never had one: the shelf labels that are out of date.
QList<LabelGoods> GoodsChangedSinceLastPrint(store::Database &db);

// The stock categories that hold priced goods, sorted.
QStringList LabelCategories(store::Database &db);

// A stored purchase of the year: its number, supplier, time and the number of its lines.
// Nothing about cost: the amount is not read.
struct PurchaseChoice {
  QString autoNumber;
  QString supplier;
  QString entered;
  QString lineCount;
};
// The purchases of year, newest first.
QList<PurchaseChoice> PurchasesOfYear(store::Database &db, int year);
// The goods taken in by purchase autoNumber of year, each once, in line order (gift lines
// too), at their selling price now; goods no longer priced in stock are left out.
QList<LabelGoods> GoodsOfPurchase(store::Database &db, int year, const QString &autoNumber);

}  // namespace labels
