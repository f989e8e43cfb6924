#pragma once

#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 9: the split form left, the catalogue right.
struct SplitPage {
  QWidget *page = nullptr;
  QWidget *图片框16 = nullptr;
  ListView *超级列表框11 = nullptr;
};

void BuildSplitPage(QWidget *page, SplitPage &p);

}  // namespace ui
