/*
 * Finds the goods for a typed barcode or a picked search result, asking 库存表 first and 商品基本信息 only
 * when the stock has no match. Both lookups take the first row by rowid and turn it into a
 * FoundGoods, whose source tells the caller which fields are filled. Goods in neither table come
 * back as a default FoundGoods with source NotFound.
 */
#include "purchasing/barcode_lookup.h"

namespace purchasing {

namespace {

// The indexes follow the column order of the SELECT in both stock queries, so a column moved there
// must move here too.
FoundGoods FromStock(const store::Row &row) {
  FoundGoods goods;
  goods.source = FoundGoods::InStock;
  goods.barcode = row.value(0);
  goods.name = row.value(1);
  goods.purchasePrice = row.value(2);
  goods.retailPrice = row.value(3);
  goods.wholesalePrice = row.value(4);
  return goods;
}

FoundGoods FromCatalogue(const store::Row &row) {
  FoundGoods goods;
  goods.source = FoundGoods::InCatalogue;
  goods.barcode = row.value(0);
  goods.name = row.value(1);
  return goods;
}

}  // namespace

FoundGoods BarcodeLookup(store::Database &db, const QString &barcode) {
  const store::Rows stock = db.Query(
      QStringLiteral("SELECT \"条码\",\"商品名称\",\"进价\",\"售价\",\"批发价\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1"),
      {barcode});
  if (!stock.isEmpty()) return FromStock(stock.first());
  const store::Rows catalogue = db.Query(
      QStringLiteral("SELECT \"商品条码\",\"商品名称\" FROM \"商品基本信息\" "
                     "WHERE \"商品条码\" = ?1 ORDER BY rowid LIMIT 1"),
      {barcode});
  if (!catalogue.isEmpty() && !catalogue.first().value(1).isEmpty()) {
    return FromCatalogue(catalogue.first());
  }
  return {};
}

FoundGoods LookUpPickedGoods(store::Database &db, const QString &barcode, const QString &name) {
  const store::Rows stock = db.Query(
      QStringLiteral("SELECT \"条码\",\"商品名称\",\"进价\",\"售价\",\"批发价\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {barcode, name});
  if (!stock.isEmpty()) return FromStock(stock.first());
  const store::Rows catalogue = db.Query(
      QStringLiteral("SELECT \"商品条码\",\"商品名称\" FROM \"商品基本信息\" "
                     "WHERE \"商品条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {barcode, name});
  // The query has already matched the name, so the test for an empty one that BarcodeLookup makes
  // is not repeated.
  if (!catalogue.isEmpty()) return FromCatalogue(catalogue.first());
  return {};
}

}  // namespace purchasing
