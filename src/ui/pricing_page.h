#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 16: pricing of catalogue goods that have no stock record.
struct PricingPage {
  QWidget *page = nullptr;
  QLabel *pricingTargetLabel = nullptr;   // the goods being priced, one column a line
  QPushButton *autoFindButton = nullptr;  // "自动寻找": the first goods without a price
  QLineEdit *newPriceBox = nullptr;
  QPushButton *confirmButton = nullptr;
  ListView *unpricedList = nullptr;
};

void BuildPricingPage(QWidget *page, PricingPage &p);

}  // namespace ui
