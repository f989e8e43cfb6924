#pragma once

#include <QWidget>

namespace ui {

// Content pages 11 (promotions) and 12 (member cards): forms shown without behaviour.
struct PromotionPage {
  QWidget *page = nullptr;
  QWidget *图片框6 = nullptr;
};

struct MemberPage {
  QWidget *page = nullptr;
  QWidget *图片框9 = nullptr;
  QWidget *图片框12 = nullptr;
};

void BuildPromotionPage(QWidget *page, PromotionPage &p);
void BuildMemberPage(QWidget *page, MemberPage &p);

}  // namespace ui
