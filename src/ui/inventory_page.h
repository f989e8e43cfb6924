#pragma once

#include <QListWidget>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 4: categories, the stock of the chosen category and an item's purchases.
struct InventoryPage {
  QWidget *page = nullptr;
  QListWidget *列表框2 = nullptr;
  ListView *超级列表框8 = nullptr;
  ListView *超级列表框1 = nullptr;
  QWidget *曲线图控件1 = nullptr;  // kept invisible
};

void BuildInventoryPage(QWidget *page, InventoryPage &p);

}  // namespace ui
