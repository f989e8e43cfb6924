#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "store/database.h"

// Each goods' lower and upper stock level, and the goods whose stock fell below the lower one.
// Levels and quantities are thousandths of the goods' unit, like every stock quantity.
namespace reorder {

using GoodsKey = std::pair<QString, QString>;  // barcode, name: a 库存表 record's goods

struct StockLevel {
  std::optional<qint64> lower;
  std::optional<qint64> upper;
  bool IsSet() const { return lower.has_value() || upper.has_value(); }
  // What an order fills up to: the upper level, or the lower one when no upper is set.
  qint64 FillTo() const { return upper.value_or(lower.value_or(0)); }
};

inline const QString LevelNotNumberMessage =
    QStringLiteral("错误：“%1”的%2须为不小于0的数字，最多三位小数。");
inline const QString LevelNotWholeMessage =
    QStringLiteral("错误：“%1”按件计数，%2须为整数。");
inline const QString UpperBelowLowerMessage = QStringLiteral("错误：“%1”的上限不能小于下限。");
inline const QString NoStockRecordMessage = QStringLiteral("错误：库存中没有“%1”。");

// A typed level: the empty text is no level; else a number of at most three decimals, not
// below zero, whole for goods by the piece. *problem names the goods and which level.
std::optional<qint64> ReadLevelText(const QString &text, const QString &goodsName,
                                    const QString &levelName, bool weighed, QString *problem);

// Every stored level, by goods.
QHash<GoodsKey, StockLevel> ReadStockLevels(store::Database &db);
StockLevel StockLevelOf(store::Database &db, const GoodsKey &goods);

// Stores the typed levels of goods (both empty removes them) in one transaction. The empty
// text when stored, else "错误：…" and nothing changed.
QString SaveStockLevel(store::Database &db, const GoodsKey &goods, const QString &lowerText,
                       const QString &upperText);

// A stock record whose quantity is below its lower level.
struct LowStockGoods {
  QString category;
  QString barcode;
  QString name;
  QString unit;
  qint64 quantity = 0;
  StockLevel level;
};

// The stock records below their lower level, in table order.
QList<LowStockGoods> GoodsBelowLevel(store::Database &db);

// "提示：…" naming how many goods are below their lower level and the first of them; the
// empty text when none is.
QString LowStockNotice(const QList<LowStockGoods> &low);

// Of the goods given, those now below their lower level (after a sale, say).
QList<LowStockGoods> BelowLevelAmong(store::Database &db, const QList<GoodsKey> &goods);

}  // namespace reorder
