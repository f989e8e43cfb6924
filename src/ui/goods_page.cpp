#include "ui/goods_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

void BuildGoodsPage(QWidget *page, GoodsPage &p) {
  p.page = page;
  p.图片框19 = MakeBox(page, QStringLiteral("图片框19"), 8, 32, 277, 496);
  p.标签27 = MakeLabel(p.图片框19, QStringLiteral("标签27"), QStringLiteral("新增商品信息"), 8, 4,
                      260, 24);
  p.a编辑框1 = Make<QLineEdit>(p.图片框19, QStringLiteral("a编辑框1"), 88, 32, 180, 24);
  p.超级列表框7 = Make<ListView>(page, QStringLiteral("超级列表框7"), 283, 32, 524, 496);
  p.超级列表框7->SetColumns(CatalogueColumns());
}

}  // namespace ui
