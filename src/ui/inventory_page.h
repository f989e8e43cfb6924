#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 4: categories, the stock of the chosen category and an item's purchases.
struct InventoryPage {
  QWidget *page = nullptr;
  QListWidget *categoryList = nullptr;
  ListView *stockList = nullptr;
  // The goods picked in stockList: its purchases, supplier returns, write-offs and counts.
  ListView *purchaseHistoryList = nullptr;
  QLabel *stockValueLabel = nullptr;  // "货值：…元" of what stockList lists; empty for a cashier
  QPushButton *exportStockButton = nullptr;  // "导出库存…": stockList into an .xlsx or CSV file
  QPushButton *stockTakeButton = nullptr;    // "盘点…": the stock-take window
  QPushButton *writeOffButton = nullptr;     // "报损…": the write-off window
  QCheckBox *lowStockCheck = nullptr;        // "低于下限": stockList lists the goods below it
  QPushButton *stockLevelsButton = nullptr;  // "上下限…": the levels of the goods picked
  QPushButton *suggestionsButton = nullptr;  // "进货建议…": suggestions and purchase orders
  QPushButton *supplierReturnButton = nullptr;  // "供应商退货…"
  QWidget *hiddenCurveChart = nullptr;
};

void BuildInventoryPage(QWidget *page, InventoryPage &p);

}  // namespace ui
