#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/database.h"
#include "store/schema.h"

// Goods sold by weight (计重): which goods they are, the unit their quantity is counted in and
// their scale number (PLU) on the shop's label scale. Kept in a table of their own, 计重商品,
// one record per goods (by its catalogue barcode); goods without a record are sold by the
// piece. The price per unit is the goods' selling price (库存表 售价), so a price adjustment,
// a promotion or a member price works on it as on any price.
namespace weighed {

enum class WeightUnit { Kilogram, Jin, Gram };

struct WeighedGoods {
  QString barcode;  // 商品条码 of the catalogue
  WeightUnit unit = WeightUnit::Kilogram;
  int plu = 0;  // 1 … 99999
};

// The table's definition lives with the shop's other tables.
using store::WeighedGoodsTable;

// "kg", "斤", "g": the unit as the sale grid, receipts and the PLU list write it.
QString UnitText(WeightUnit unit);
// The unit of a stored or picked text; kg for anything unknown.
WeightUnit ReadUnit(const QString &text);
// Thousandths of a unit that weigh grams (1 kg = 1000 g, 1 斤 = 500 g), to the nearest
// thousandth, half away from zero: 535 g is 0.535 kg, 1.07 斤 or 535 g.
qint64 QuantityOfGrams(qint64 grams, WeightUnit unit);

// The weighed goods with this catalogue barcode, or nothing for goods sold by the piece.
std::optional<WeighedGoods> WeighedGoodsOf(store::Database &db, const QString &barcode);
// The weighed goods with this scale number, or nothing.
std::optional<WeighedGoods> WeighedGoodsByPlu(store::Database &db, int plu);
// Every weighed goods, by PLU.
QList<WeighedGoods> AllWeighedGoods(store::Database &db);

inline constexpr int MaxPlu = 99999;

// The scale number a typed PLU text stands for ("00012" is 12); 0 when it is none.
int ReadPluText(const QString &pluText);
// The empty text when pluText is a scale number the goods with this barcode may take (1 …
// 99999, digits only, not already another goods'), else the "错误：…" that says why.
QString CheckPluText(store::Database &db, const QString &pluText, const QString &barcode);
// Marks the goods with this barcode as weighed (or, given nothing, as sold by the piece
// again), inside the caller's transaction when one is open, else in its own. Returns the
// empty text, or "错误：…" with nothing written.
QString WriteWeighedGoods(store::Database &db, const QString &barcode,
                          const std::optional<WeighedGoods> &goods);

}  // namespace weighed
