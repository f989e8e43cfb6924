#include "ui/purchase_page.h"

#include "ui/controls.h"

namespace ui {

void BuildPurchasePage(QWidget *page, PurchasePage &p) {
  p.page = page;
  p.列表框1 = Make<QListWidget>(page, QStringLiteral("列表框1"), 8, 32, 320, 184);
  p.分组框4 = MakeGroup(page, QStringLiteral("分组框4"), QStringLiteral("进货单号："), 8, 224, 320, 304);
  p.超表6 = Make<ListView>(page, QStringLiteral("超表6"), 327, 32, 488, 496);
  p.图片框22 = MakeBox(page, QStringLiteral("图片框22"), 449, 535, 368, 20);
}

}  // namespace ui
