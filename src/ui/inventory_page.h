#pragma once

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
  ListView *purchaseHistoryList = nullptr;  // the purchases of the goods picked in stockList
  QPushButton *exportStockButton = nullptr;  // "导出库存…": stockList into an .xlsx or CSV file
  QWidget *hiddenCurveChart = nullptr;
};

void BuildInventoryPage(QWidget *page, InventoryPage &p);

}  // namespace ui
