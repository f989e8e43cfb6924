#pragma once

#include <QWidget>

namespace ui {

// Content pages 11 (promotions) and 12 (member cards): forms shown without behaviour.
struct PromotionPage {
  QWidget *page = nullptr;
  QWidget *promotionForm = nullptr;
};

struct MemberPage {
  QWidget *page = nullptr;
  QWidget *memberForm = nullptr;
  QWidget *memberListPanel = nullptr;
};

void BuildPromotionPage(QWidget *page, PromotionPage &p);
void BuildMemberPage(QWidget *page, MemberPage &p);

}  // namespace ui
