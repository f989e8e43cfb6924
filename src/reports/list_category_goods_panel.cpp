/*
 * Reads the stock of one category, blanks the cost columns if asked, and puts the lines into a
 * list view.
 */
#include "reports/list_category_goods_panel.h"

#include "operators/cost_cells.h"
#include "reports/category_goods.h"

namespace reports {

QString ListCategoryGoods(store::Database &db, const QString &category, ui::ListView *list,
                          bool hideEmptyStock, bool showCost) {
  try {
    QList<QStringList> lines = CategoryGoods(db, category, hideEmptyStock);
    // Blanked before SetRows, so the list model never holds the costs.
    if (!showCost) operators::BlankCostCells(lines, StockLineCostColumns());
    list->Model()->SetRows(std::move(lines));
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  return QString();
}

}  // namespace reports
