#pragma once

#include <QString>

#include "store/database.h"
#include "ui/list_view.h"

namespace reports {

// ListCategoryGoods: list becomes the stock lines of category (see CategoryGoods). Returns
// the empty text, or "错误：" + the reason when the stock cannot be read; list then keeps
// what it showed. Without showCost the cost columns (StockLineCostColumns) stay empty.
QString ListCategoryGoods(store::Database &db, const QString &category, ui::ListView *list,
                          bool hideEmptyStock = false, bool showCost = true);

}  // namespace reports
