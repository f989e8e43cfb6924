#pragma once

#include <QWidget>

namespace ui {

// Content page 11 (promotions): a form shown without behaviour.
struct PromotionPage {
  QWidget *page = nullptr;
  QWidget *promotionForm = nullptr;
};

void BuildPromotionPage(QWidget *page, PromotionPage &p);

}  // namespace ui
