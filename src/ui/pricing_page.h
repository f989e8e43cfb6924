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
  QLabel *标签28 = nullptr;
  QPushButton *按钮28 = nullptr;  // "自动寻找"
  QLineEdit *编辑框10 = nullptr;
  QPushButton *按钮27 = nullptr;  // "确定"
  ListView *超表3 = nullptr;
};

void BuildPricingPage(QWidget *page, PricingPage &p);

}  // namespace ui
