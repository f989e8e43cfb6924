/*
 * Lays out the inventory page: categories at the left, the stock list beside them, the purchase
 * history below it and a strip of tools along the top. It creates the controls, sets the lists'
 * columns and hands the pointers back through the page struct; filling the lists and connecting
 * the buttons is left to its users.
 */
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
  // The widths add up to 625 pixels in a list 384 wide, so the later columns are reached by
  // scrolling sideways.
  p.purchaseHistoryList->SetColumns({{QStringLiteral("自动单号"), 120},
                                     {QStringLiteral("供货商"), 120},
                                     {QStringLiteral("数量"), 50},
                                     {QStringLiteral("进价"), 55},
                                     {QStringLiteral("货源类型"), 70},
                                     {QStringLiteral("单据类型"), 80},
                                     {QStringLiteral("日期"), 130}});
  // The strip runs from 215 to 873 with gaps of 4 and ends level with the stock list, so a wider
  // control here means moving its neighbours.
  p.stockValueLabel = MakeLabel(page, QStringLiteral("库存货值标签"), QString(), 547, 5, 90, 22);
  p.exportStockButton = MakeButton<QPushButton>(page, QStringLiteral("库存导出按钮"),
                                                QStringLiteral("导出库存…"), 777, 3, 96, 26);
  p.stockTakeButton = MakeButton<QPushButton>(page, QStringLiteral("盘点按钮"),
                                              QStringLiteral("盘点…"), 641, 3, 64, 26);
  p.writeOffButton = MakeButton<QPushButton>(page, QStringLiteral("报损按钮"),
                                             QStringLiteral("报损…"), 709, 3, 64, 26);
  p.lowStockCheck = MakeButton<QCheckBox>(page, QStringLiteral("低于下限选择框"),
                                          QStringLiteral("低于下限"), 215, 5, 76, 22);
  p.stockLevelsButton = MakeButton<QPushButton>(page, QStringLiteral("上下限按钮"),
                                                QStringLiteral("上下限…"), 295, 3, 64, 26);
  p.suggestionsButton = MakeButton<QPushButton>(page, QStringLiteral("进货建议按钮"),
                                                QStringLiteral("进货建议…"), 363, 3, 80, 26);
  p.supplierReturnButton = MakeButton<QPushButton>(page, QStringLiteral("供应商退货按钮"),
                                                   QStringLiteral("供应商退货…"), 447, 3, 96, 26);
  p.hiddenCurveChart = MakeBox(page, QStringLiteral("曲线图控件1"), 600, 400, 10, 10);
  // The explicit hide also matters to LazyPages::Ensure, which shows the children of a page
  // already on screen except those shown or hidden on purpose.
  p.hiddenCurveChart->setVisible(false);
}

}  // namespace ui
