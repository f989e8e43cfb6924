/*
 * Puts a returned quantity back on the first stock row matching both barcode and name, and changes
 * nothing when there is none. Without selfBarcode it is added to 数量 and 小计 is worked out anew from
 * 进价. With it, the quantity comes off 自拆分, and 数量 grows only by the whole units this completes.
 */
#include "returns/put_back_stock.h"

#include "store/value_text.h"

namespace returns {

void PutBackInStock(store::Database &db, bool selfBarcode, const QString &barcode,
                    const QString &name, const QString &quantity, int piecesPerUnit) {
  const store::Rows stock = db.Query(
      QStringLiteral("SELECT rowid, \"数量\", \"进价\", \"自拆分\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {barcode, name});
  if (stock.isEmpty()) return;
  const qint64 row = stock[0][0].toLongLong();
  const qint64 units = store::ReadInteger(stock[0][1]);
  const qint64 returned = store::ReadInteger(quantity);

  if (!selfBarcode) {
    const int now = store::ClampToInteger(units + returned);
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"小计\" = ?2 WHERE rowid = ?3"),
            {store::NumberText(now), store::NumberText(now * store::ReadDouble(stock[0][2])),
             row});
    return;
  }

  qint64 pieces = store::ReadInteger(stock[0][3]) - returned;
  qint64 whole = 0;
  if (pieces < 0 && piecesPerUnit > 0) {
    // Rounds up to the units needed to bring pieces back to zero or more: 自拆分 2, 5 returned and 12
    // per unit give -3, so one unit is added and 9 pieces remain.
    whole = (-pieces + piecesPerUnit - 1) / piecesPerUnit;
    pieces += whole * piecesPerUnit;
  }
  if (whole == 0) {
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"自拆分\" = ?1 WHERE rowid = ?2"),
            {store::NumberText(store::ClampToInteger(pieces)), row});
    return;
  }
  db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"自拆分\" = ?2 WHERE rowid = ?3"),
          {store::NumberText(store::ClampToInteger(units + whole)),
           store::NumberText(store::ClampToInteger(pieces)), row});
}

}  // namespace returns
