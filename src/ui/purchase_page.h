#pragma once

#include <QGroupBox>
#include <QListWidget>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 2: quick search and the purchase form left, the purchase lines right.
struct PurchasePage {
  QWidget *page = nullptr;
  QListWidget *列表框1 = nullptr;  // quick search
  QGroupBox *分组框4 = nullptr;    // purchase form; caption "进货单号：" + number
  ListView *超表6 = nullptr;       // purchase lines
  QWidget *图片框22 = nullptr;     // line count, quantity and total labels
};

void BuildPurchasePage(QWidget *page, PurchasePage &p);

}  // namespace ui
