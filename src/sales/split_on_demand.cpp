#include "sales/split_on_demand.h"

#include "sales/look_up_barcode.h"
#include "store/value_text.h"
#include "summaries/goods_cost.h"

namespace sales {

bool SplitOnDemand(store::Database &db, const QString &childBarcode, const PriceAsker &askPrice,
                   const ScanPricing &who) {
  // The parent names the child in its 条码 column and holds the units per parent unit.
  const store::Rows pair = db.Query(
      QStringLiteral("SELECT \"商品条码\", \"拆分数量\" FROM \"商品基本信息\" WHERE \"条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {childBarcode});
  if (pair.isEmpty()) return false;
  const QString parentBarcode = pair[0][0];
  const QString splitQuantity = pair[0][1];
  const int units = store::ReadInteger(splitQuantity);
  // Without a positive split quantity there is nothing to share the parent's price out to.
  if (units <= 0) return false;

  const store::Rows parent = db.Query(
      QStringLiteral("SELECT rowid, \"数量\", \"进价\" FROM \"库存表\" WHERE \"条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {parentBarcode});
  if (parent.isEmpty()) return false;

  const store::Rows child = db.Query(
      QStringLiteral("SELECT \"商品类别\", \"品牌商标\", \"商品条码\", \"商品名称\", \"单位\", "
                     "\"规格型号\" FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {childBarcode});
  // A child the catalogue does not describe cannot be stocked; the parent stays whole.
  if (child.isEmpty()) return false;

  const qint64 parentRow = parent[0][0].toLongLong();
  const int parentUnits = store::ReadInteger(parent[0][1]);
  const double parentPrice = store::ReadDouble(parent[0][2]);
  const QString childPrice = store::NumberText(store::RoundTo(parentPrice / units, 2));
  const QString childSubtotal =
      store::NumberText(store::RoundTo(units * store::ReadDouble(childPrice), 2));

  StockRecord childRecord;
  childRecord.barcode = child[0][2];
  childRecord.name = child[0][3];
  childRecord.unit = child[0][4];
  childRecord.packingSize = child[0][5];
  childRecord.purchasePrice = childPrice;
  const std::optional<ScanPrice> sellingPrice = askPrice(childRecord);
  if (!sellingPrice) return false;

  // A parent already at the bottom of the integer range stays there instead of wrapping round.
  const int unitsLeft = store::ClampToInteger(qint64(parentUnits) - 1);
  const QString error = store::RunInTransaction(db, [&] {
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"小计\" = ?2 WHERE rowid = ?3"),
            {store::IntegerText(unitsLeft), store::NumberText(parentPrice * unitsLeft), parentRow});
    db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\", \"品牌商标\", \"条码\", "
                           "\"商品名称\", \"单位\", \"规格型号\", \"进价\", \"售价\", \"数量\", "
                           "\"小计\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
            {child[0][0], child[0][1], child[0][2], child[0][3], child[0][4], child[0][5],
             childPrice, QString(), splitQuantity, childSubtotal});
    WritePriceFromScan(db, childRecord, *sellingPrice, who);
    summaries::SyncGoodsCost(db, {child[0][2], child[0][3]});
  });
  if (!error.isEmpty()) throw store::DbError(error);
  return true;
}

}  // namespace sales
