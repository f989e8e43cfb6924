#pragma once

#include <QListWidget>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 14: categories and the price form left, the goods of a category right.
struct AdjustPage {
  QWidget *page = nullptr;
  QListWidget *列表框4 = nullptr;
  QWidget *图片框15 = nullptr;
  ListView *超级列表框2 = nullptr;
};

void BuildAdjustPage(QWidget *page, AdjustPage &p);

}  // namespace ui
