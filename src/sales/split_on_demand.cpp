#include "sales/split_on_demand.h"

#include "sales/look_up_barcode.h"
#include "store/value_text.h"
#include "summaries/goods_cost.h"

namespace sales {

namespace {

// The parent's first stock record: where the units come from and the price they share.
store::Rows ParentStock(store::Database &db, const QString &parentBarcode) {
  return db.Query(
      QStringLiteral("SELECT rowid, \"数量\", \"进价\" FROM \"库存表\" WHERE \"条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {parentBarcode});
}

}  // namespace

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

  // Read here only to show the cashier the shared-out purchase price; what is written comes
  // from a second reading inside the transaction, after the dialog.
  const store::Rows shownParent = ParentStock(db, parentBarcode);
  if (shownParent.isEmpty()) return false;

  const store::Rows child = db.Query(
      QStringLiteral("SELECT \"商品类别\", \"品牌商标\", \"商品条码\", \"商品名称\", \"单位\", "
                     "\"规格型号\" FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {childBarcode});
  // A child the catalogue does not describe cannot be stocked; the parent stays whole.
  if (child.isEmpty()) return false;

  const auto childPriceOf = [units](double parentPrice) {
    return store::NumberText(store::RoundTo(parentPrice / units, 2));
  };
  StockRecord childRecord;
  childRecord.barcode = child[0][2];
  childRecord.name = child[0][3];
  childRecord.unit = child[0][4];
  childRecord.packingSize = child[0][5];
  childRecord.purchasePrice = childPriceOf(store::ReadDouble(shownParent[0][2]));
  const std::optional<ScanPrice> sellingPrice = askPrice(childRecord);
  if (!sellingPrice) return false;

  // Another till may have opened a case or sold the parent while the dialog was up: the
  // parent's stock and whether the child is already stocked are read again inside the
  // transaction that writes them, so two tills opening the same case at once open it once.
  bool opened = false;
  const QString error = store::RunInTransaction(db, [&] {
    opened = false;
    const bool childStocked =
        !db.Scalar(QStringLiteral("SELECT 1 FROM \"库存表\" WHERE \"条码\" = ?1 LIMIT 1"),
                   {childBarcode})
             .isEmpty();
    if (childStocked) return;
    const store::Rows parent = ParentStock(db, parentBarcode);
    if (parent.isEmpty()) return;
    const qint64 parentRow = parent[0][0].toLongLong();
    const int parentUnits = store::ReadInteger(parent[0][1]);
    const double parentPrice = store::ReadDouble(parent[0][2]);
    const QString childPrice = childPriceOf(parentPrice);
    const QString childSubtotal =
        store::NumberText(store::RoundTo(units * store::ReadDouble(childPrice), 2));
    // A parent already at the bottom of the integer range stays there instead of wrapping
    // round.
    const int unitsLeft = store::ClampToInteger(qint64(parentUnits) - 1);
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"小计\" = ?2 WHERE rowid = ?3"),
            {store::IntegerText(unitsLeft), store::NumberText(parentPrice * unitsLeft), parentRow});
    db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\", \"品牌商标\", \"条码\", "
                           "\"商品名称\", \"单位\", \"规格型号\", \"进价\", \"售价\", \"数量\", "
                           "\"小计\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
            {child[0][0], child[0][1], child[0][2], child[0][3], child[0][4], child[0][5],
             childPrice, QString(), splitQuantity, childSubtotal});
    StockRecord written = childRecord;
    written.purchasePrice = childPrice;
    WritePriceFromScan(db, written, *sellingPrice, who);
    summaries::SyncGoodsCost(db, {child[0][2], child[0][3]});
    opened = true;
  });
  if (!error.isEmpty()) throw store::DbError(error);
  return opened;
}

}  // namespace sales
