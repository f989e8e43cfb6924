#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "stocktake/open_count.h"
#include "store/database.h"

// Which stock records a count takes in: every goods, a category's (库存表 商品类别), or a
// supplier's: the goods bought from that supplier this year or the year before.
namespace stocktake {

struct ScopeGoods {
  QString barcode;
  QString name;
  QString unit;
  QString category;
  QString quantity;  // 数量 as stored
  QString price;     // 进价 as stored
};

// What a scope of kind may name, for the window to offer: the categories of the stock, or
// the suppliers. Throws DbError.
QStringList ScopeChoices(store::Database &db, ScopeKind kind);

// The first stock record of each barcode and name in scope, in table order. Throws DbError.
QList<ScopeGoods> GoodsInScope(store::Database &db, const CountScope &scope, int year);

}  // namespace stocktake
