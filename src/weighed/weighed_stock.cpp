#include "weighed/weighed_stock.h"

#include "store/exact_money.h"
#include "weighed/line_quantity.h"

namespace weighed {

void ChangeWeighedStock(store::Database &db, const QString &barcode, const QString &name,
                        qint64 change) {
  const store::Rows stock = db.Query(
      QStringLiteral("SELECT rowid, \"数量\", \"进价\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {barcode, name});
  if (stock.isEmpty()) return;
  const qint64 now = store::ReadThousandths(stock[0][1]) + change;
  db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"小计\" = ?2 WHERE rowid = ?3"),
          {QuantityText(now),
           store::ThousandthsText(ChargeOfWeight(store::ReadThousandths(stock[0][2]), now)),
           stock[0][0].toLongLong()});
}

}  // namespace weighed
