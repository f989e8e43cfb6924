#pragma once

#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 1: the supplier form left, the supplier list right.
struct SupplierPage {
  QWidget *page = nullptr;
  QWidget *图片框17 = nullptr;
  QPushButton *申请按钮8 = nullptr;
  QPushButton *申请按钮5 = nullptr;
  ListView *超表5 = nullptr;
};

void BuildSupplierPage(QWidget *page, SupplierPage &p);

}  // namespace ui
