#include "ui/supplier_page.h"

#include "ui/controls.h"

namespace ui {

void BuildSupplierPage(QWidget *page, SupplierPage &p) {
  p.page = page;
  p.图片框17 = MakeBox(page, QStringLiteral("图片框17"), 8, 32, 272, 492);
  p.申请按钮8 = MakeButton<QPushButton>(p.图片框17, QStringLiteral("申请按钮8"),
                                       QStringLiteral("保  存"), 48, 416, 94, 30);
  p.申请按钮5 = MakeButton<QPushButton>(p.图片框17, QStringLiteral("申请按钮5"),
                                       QStringLiteral("取  消"), 152, 416, 94, 30);
  p.超表5 = Make<ListView>(page, QStringLiteral("超表5"), 279, 32, 529, 492);
}

}  // namespace ui
