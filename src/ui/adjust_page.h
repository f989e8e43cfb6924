#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 14: categories and the price form left, the goods of a category right.
struct AdjustPage {
  QWidget *page = nullptr;
  QListWidget *列表框4 = nullptr;
  QWidget *图片框15 = nullptr;
  ListView *超级列表框2 = nullptr;
  // The goods being adjusted (inside 图片框15).
  QLabel *标签1 = nullptr;   // barcode
  QLabel *标签24 = nullptr;  // goods name
  QLabel *标签25 = nullptr;  // purchase price
  QLabel *标签39 = nullptr;  // current selling price
  QLabel *标签47 = nullptr;  // current wholesale price
  QLineEdit *编辑框44 = nullptr;  // "新发价："
  QLineEdit *编辑框45 = nullptr;  // "新售价："
  QComboBox *组合框9 = nullptr;   // "原  因："
  QPushButton *进货确定按钮3 = nullptr;  // "确  定"
  QPushButton *进货取消按钮1 = nullptr;  // "取  消"
};

void BuildAdjustPage(QWidget *page, AdjustPage &p);

}  // namespace ui
