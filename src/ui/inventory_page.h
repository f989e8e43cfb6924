#pragma once

#include <QListWidget>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 4: categories, the stock of the chosen category and an item's purchases.
struct InventoryPage {
  QWidget *page = nullptr;
  QListWidget *categoryList = nullptr;
  ListView *stockList = nullptr;
  ListView *purchaseHistoryList = nullptr;  // the purchases of the goods picked in stockList
  QWidget *hiddenCurveChart = nullptr;
};

void BuildInventoryPage(QWidget *page, InventoryPage &p);

}  // namespace ui
