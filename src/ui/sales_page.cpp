#include "ui/sales_page.h"

#include "ui/controls.h"

namespace ui {

namespace {

void SetPixelFont(QWidget *w, int pixels, bool bold) {
  QFont font = w->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  w->setFont(font);
}

}  // namespace

void BuildSalesPage(QWidget *page, SalesPage &p) {
  p.page = page;
  p.图片框2 = MakeBox(page, QStringLiteral("图片框2"), 8, 32, 353, 482);
  // The sale's totals head the column: the amount large enough to read from the customer's
  // side of the counter.
  MakeLabel(p.图片框2, QStringLiteral("标签总金额"), QStringLiteral("总金额："), 8, 20, 64, 24);
  p.标签2 = MakeLabel(p.图片框2, QStringLiteral("标签2"), QStringLiteral("0.00"), 72, 2, 273, 50);
  SetPixelFont(p.标签2, 40, true);
  SetTextColour(p.标签2, QColor(220, 0, 0));
  MakeLabel(p.图片框2, QStringLiteral("标签总数量"), QStringLiteral("总数量："), 8, 54, 64, 24);
  p.透明标签3 = MakeLabel(p.图片框2, QStringLiteral("透明标签3"), QStringLiteral("0"), 72, 54, 216, 24);
  MakeLabel(p.图片框2, QStringLiteral("标签销售单号"), QStringLiteral("销售单号："), 8, 80, 64, 24);
  p.透明标签2 = MakeLabel(p.图片框2, QStringLiteral("透明标签2"), QString(), 72, 80, 216, 24);
  MakeLabel(p.图片框2, QStringLiteral("标签条码"), QStringLiteral("条码："), 8, 113, 64, 24);
  p.编辑框1 = Make<QLineEdit>(p.图片框2, QStringLiteral("编辑框1"), 72, 113, 216, 24);
  p.按钮14 = MakeButton<QPushButton>(p.图片框2, QStringLiteral("按钮14"), QStringLiteral("查询"),
                                     292, 113, 56, 24);
  p.按钮2 = MakeButton<QPushButton>(p.图片框2, QStringLiteral("按钮2"), QStringLiteral("结  算"),
                                    8, 145, 164, 36);
  SetPixelFont(p.按钮2, 18, true);
  p.按钮30 = MakeButton<QPushButton>(p.图片框2, QStringLiteral("按钮30"),
                                     QStringLiteral("取  消"), 184, 145, 164, 36);
  SetPixelFont(p.按钮30, 18, false);
  p.单选框9 = MakeButton<QRadioButton>(p.图片框2, QStringLiteral("单选框9"),
                                      QStringLiteral("普通客户"), 8, 186, 100, 20);
  p.单选框9->setChecked(true);
  p.单选框10 = MakeButton<QRadioButton>(p.图片框2, QStringLiteral("单选框10"),
                                       QStringLiteral("会员客户"), 120, 186, 100, 20);
  p.图片框8 = MakeBox(p.图片框2, QStringLiteral("图片框8"), -1, 209, 353, 272);
  MakeLabel(p.图片框8, QStringLiteral("标签品名"), QStringLiteral("品名："), 9, 8, 64, 24);
  p.编辑框2 = Make<QLineEdit>(p.图片框8, QStringLiteral("编辑框2"), 73, 8, 276, 24);
  p.编辑框2->setPlaceholderText(QStringLiteral("输入商品名称的一部分"));
  p.列表框3 = Make<QListWidget>(p.图片框8, QStringLiteral("列表框3"), -1, 40, 353, 231);
  p.高级表格1 = Make<QTableWidget>(page, QStringLiteral("高级表格1"), 360, 32, 633, 482);
}

}  // namespace ui
