#include "weighed/line_quantity.h"

#include <algorithm>
#include <limits>

#include "store/exact_money.h"
#include "store/value_text.h"
#include "weighed/weighed_goods.h"

namespace weighed {

qint64 LineQuantityThousandths(const QString &quantity, bool weighed) {
  if (weighed) return store::ReadThousandths(quantity);
  return qint64(store::ReadInteger(quantity)) * 1000;
}

qint64 ChargeOfWeight(qint64 priceThousandths, qint64 quantityThousandths) {
  // In millionths of a yuan, then to the cent half away from zero; wide, since a typed price
  // may be as large as thousandths hold.
  const __int128 millionths = __int128(priceThousandths) * quantityThousandths;
  const __int128 cents = (millionths >= 0 ? millionths + 5000 : millionths - 5000) / 10000;
  const __int128 limit = std::numeric_limits<qint64>::max() / 10;
  return qint64(std::clamp<__int128>(cents, -limit, limit)) * 10;
}

QString QuantityText(qint64 thousandths) { return store::ThousandthsText(thousandths); }

QSet<QString> WeighedBarcodes(store::Database &db) {
  QSet<QString> barcodes;
  if (!db.TableExists(WeighedGoodsTable)) return barcodes;
  db.Each(QStringLiteral("SELECT \"商品条码\" FROM %1").arg(store::Quoted(WeighedGoodsTable)), {},
          [&](const store::Row &row) {
            barcodes.insert(row[0]);
            return true;
          });
  return barcodes;
}

}  // namespace weighed
