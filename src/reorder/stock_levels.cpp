/*
 * Stock levels are stored as text and worked with as thousandths of a unit, an empty text meaning
 * that no level is set. Typed levels are checked and then replace the goods' old record inside a
 * transaction. To find low goods, the stock table is compared with the levels, either in one scan
 * of the whole table or goods by goods for a short list. Both ways share the same row layout and
 * the same comparison, so they agree on what counts as low, and the notice is built from either
 * result.
 */
#include "reorder/stock_levels.h"

#include <QRegularExpression>

#include "store/exact_money.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"

namespace reorder {

namespace {

// Empty and zero differ: an empty text is no level at all, while "0" is a level of 0, which only a
// negative stock falls below.
std::optional<qint64> StoredLevel(const QString &text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return store::ReadThousandths(text);
}

// first is the column where 下限 stands; 上限 must follow it directly in the query.
StockLevel LevelOfRow(const store::Row &row, int first) {
  return {StoredLevel(row.value(first)), StoredLevel(row.value(first + 1))};
}

LowStockGoods LowOf(const store::Row &stock, const StockLevel &level) {
  return {stock[0], stock[1], stock[2], stock[3], store::ReadThousandths(stock[4]), level};
}

// Strictly below: with a lower level of 5 (5000), a stock of 5 is not low and 4.999 is. Goods
// without a lower level are never low, even when an upper one is set.
bool Below(const store::Row &stock, const StockLevel &level) {
  return level.lower.has_value() && store::ReadThousandths(stock[4]) < *level.lower;
}

// LowOf and Below read these columns by position, so their order must not change.
const QString StockSelect = QStringLiteral(
    "SELECT \"商品类别\", \"条码\", \"商品名称\", \"单位\", \"数量\" FROM \"库存表\" ");

}  // namespace

// An empty result means either no level or a refused text; only *problem tells them apart. It is
// not cleared here, so the caller passes it in empty and looks at it after each call.
std::optional<qint64> ReadLevelText(const QString &text, const QString &goodsName,
                                    const QString &levelName, bool weighed, QString *problem) {
  const QString plain = store::HalfWidth(text).trimmed();
  if (plain.isEmpty()) return std::nullopt;
  // No sign is accepted, which keeps levels from being negative, and at most nine whole digits
  // keep the thousandths far inside qint64.
  static const QRegularExpression number(QStringLiteral("^\\d{1,9}(\\.\\d{1,3})?$"));
  if (!number.match(plain).hasMatch()) {
    *problem = LevelNotNumberMessage.arg(goodsName, levelName);
    return std::nullopt;
  }
  const qint64 level = store::ReadThousandths(plain);
  // By the piece, "2.5" gives 2500, leaves 500 and is refused; "2.0" gives 2000 and passes.
  if (!weighed && level % 1000 != 0) {
    *problem = LevelNotWholeMessage.arg(goodsName, levelName);
    return std::nullopt;
  }
  return level;
}

QHash<GoodsKey, StockLevel> ReadStockLevels(store::Database &db) {
  QHash<GoodsKey, StockLevel> levels;
  db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"下限\", \"上限\" FROM \"库存上下限\" "
                         "ORDER BY rowid"),
          {}, [&](const store::Row &row) {
            const GoodsKey key(row[0], row[1]);
            // If a goods has several records the one with the lowest rowid counts, the same one
            // StockLevelOf picks.
            if (!levels.contains(key)) levels.insert(key, LevelOfRow(row, 2));
            return true;
          });
  return levels;
}

StockLevel StockLevelOf(store::Database &db, const GoodsKey &goods) {
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"下限\", \"上限\" FROM \"库存上下限\" WHERE \"条码\" = ?1 AND "
                     "\"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {goods.first, goods.second});
  return rows.isEmpty() ? StockLevel() : LevelOfRow(rows.first(), 0);
}

QString SaveStockLevel(store::Database &db, const GoodsKey &goods, const QString &lowerText,
                       const QString &upperText) {
  QString problem;
  try {
    if (db.Scalar(QStringLiteral("SELECT 1 FROM \"库存表\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 "
                                 "LIMIT 1"),
                  {goods.first, goods.second})
            .isEmpty()) {
      return NoStockRecordMessage.arg(goods.second);
    }
    const bool weighed = weighed::WeighedGoodsOf(db, goods.first).has_value();
    const std::optional<qint64> lower =
        ReadLevelText(lowerText, goods.second, QStringLiteral("下限"), weighed, &problem);
    if (!problem.isEmpty()) return problem;
    const std::optional<qint64> upper =
        ReadLevelText(upperText, goods.second, QStringLiteral("上限"), weighed, &problem);
    if (!problem.isEmpty()) return problem;
    // Equal levels are allowed, and the comparison applies only when both are set.
    if (lower && upper && *upper < *lower) return UpperBelowLowerMessage.arg(goods.second);
    const QString failure = store::RunInTransaction(db, [&] {
      // Deleting first serves new and changed levels alike and clears duplicate records of the
      // goods. With both levels empty, nothing is inserted afterwards.
      db.Exec(QStringLiteral("DELETE FROM \"库存上下限\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2"),
              {goods.first, goods.second});
      if (!lower && !upper) return;
      db.Exec(QStringLiteral("INSERT INTO \"库存上下限\" (\"条码\", \"商品名称\", \"下限\", \"上限\") "
                             "VALUES (?1, ?2, ?3, ?4)"),
              {goods.first, goods.second,
               lower ? weighed::QuantityText(*lower) : QString(),
               upper ? weighed::QuantityText(*upper) : QString()});
    });
    if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  return {};
}

QList<LowStockGoods> GoodsBelowLevel(store::Database &db) {
  const QHash<GoodsKey, StockLevel> levels = ReadStockLevels(db);
  QList<LowStockGoods> low;
  // Without levels nothing can be low, so the stock table is not scanned.
  if (levels.isEmpty()) return low;
  db.Each(StockSelect + QStringLiteral("ORDER BY rowid"), {}, [&](const store::Row &stock) {
    const auto level = levels.constFind(GoodsKey(stock[1], stock[2]));
    if (level != levels.constEnd() && Below(stock, *level)) low.append(LowOf(stock, *level));
    return true;
  });
  return low;
}

QList<LowStockGoods> BelowLevelAmong(store::Database &db, const QList<GoodsKey> &goods) {
  QList<LowStockGoods> low;
  for (const GoodsKey &key : goods) {
    const StockLevel level = StockLevelOf(db, key);
    // Goods without a lower level are passed over before their stock is queried.
    if (!level.lower) continue;
    const store::Rows stock =
        db.Query(StockSelect + QStringLiteral("WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 "
                                              "ORDER BY rowid LIMIT 1"),
                 {key.first, key.second});
    if (!stock.isEmpty() && Below(stock.first(), level)) low.append(LowOf(stock.first(), level));
  }
  return low;
}

QString LowStockNotice(const QList<LowStockGoods> &low) {
  if (low.isEmpty()) return {};
  const LowStockGoods &first = low.first();
  QString text = QStringLiteral("提示：有%1种商品低于库存下限").arg(low.size());
  // All three values go into one arg call, so a "%2" inside a goods name is not taken for a
  // placeholder.
  text += QStringLiteral("（如“%1”库存%2，下限%3）")
              .arg(first.name, weighed::QuantityText(first.quantity),
                   weighed::QuantityText(first.level.lower.value_or(0)));
  return text + QStringLiteral("，请在库存页勾选“低于下限”或打开“进货建议”。");
}

}  // namespace reorder
