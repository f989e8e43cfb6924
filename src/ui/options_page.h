#pragma once

#include <QCheckBox>
#include <QWidget>

namespace ui {

// Content page 8: the option check boxes.
struct OptionsPage {
  QWidget *page = nullptr;
  QWidget *图片框11 = nullptr;
  QCheckBox *选择框12 = nullptr;
  QCheckBox *选择框10 = nullptr;
  QCheckBox *选择框3 = nullptr;
};

void BuildOptionsPage(QWidget *page, OptionsPage &p);

}  // namespace ui
