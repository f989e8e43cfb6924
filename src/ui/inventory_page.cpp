#include "ui/inventory_page.h"

#include "ui/controls.h"
#include "ui/stock_columns.h"

namespace ui {

void BuildInventoryPage(QWidget *page, InventoryPage &p) {
  p.page = page;
  p.categoryList = Make<QListWidget>(page, QStringLiteral("列表框2"), 8, 32, 129, 496);
  p.stockList = Make<ListView>(page, QStringLiteral("超级列表框8"), 137, 32, 736, 360);
  p.purchaseHistoryList = Make<ListView>(page, QStringLiteral("超级列表框1"), 137, 391, 384, 137);
  p.stockList->SetColumns(StockColumns());
  p.purchaseHistoryList->SetColumns({{QStringLiteral("自动单号"), 120},
                                     {QStringLiteral("供货商"), 120},
                                     {QStringLiteral("数量"), 50},
                                     {QStringLiteral("进价"), 55},
                                     {QStringLiteral("货源类型"), 70}});
  p.exportStockButton = MakeButton<QPushButton>(page, QStringLiteral("库存导出按钮"),
                                                QStringLiteral("导出库存…"), 777, 3, 96, 26);
  p.hiddenCurveChart = MakeBox(page, QStringLiteral("曲线图控件1"), 600, 400, 10, 10);
  p.hiddenCurveChart->setVisible(false);
}

}  // namespace ui
