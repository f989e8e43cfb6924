#include "reports/list_category_goods_panel.h"

#include "reports/category_goods.h"

namespace reports {

QString ListCategoryGoods(store::Database &db, const QString &category, ui::ListView *list,
                          bool hideEmptyStock) {
  try {
    list->Model()->SetRows(CategoryGoods(db, category, hideEmptyStock));
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  return QString();
}

}  // namespace reports
