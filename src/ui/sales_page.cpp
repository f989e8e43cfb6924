#include "ui/sales_page.h"

#include "ui/controls.h"

namespace ui {

void BuildSalesPage(QWidget *page, SalesPage &p) {
  p.page = page;
  p.图片框2 = MakeBox(page, QStringLiteral("图片框2"), 8, 32, 353, 482);
  MakeLabel(p.图片框2, QStringLiteral("标签销售单号"), QStringLiteral("销售单号："), 8, 80, 64, 24);
  p.透明标签2 = MakeLabel(p.图片框2, QStringLiteral("透明标签2"), QString(), 72, 80, 216, 24);
  MakeLabel(p.图片框2, QStringLiteral("标签条码"), QStringLiteral("条码："), 8, 113, 64, 24);
  p.编辑框1 = Make<QLineEdit>(p.图片框2, QStringLiteral("编辑框1"), 72, 113, 216, 24);
  p.按钮14 = MakeButton<QPushButton>(p.图片框2, QStringLiteral("按钮14"), QStringLiteral("查询"),
                                     292, 113, 56, 24);
  p.图片框8 = MakeBox(p.图片框2, QStringLiteral("图片框8"), -1, 209, 353, 272);
  p.列表框3 = Make<QListWidget>(p.图片框8, QStringLiteral("列表框3"), -1, 40, 353, 231);
  p.高级表格1 = Make<QTableWidget>(page, QStringLiteral("高级表格1"), 360, 32, 633, 482);
}

}  // namespace ui
