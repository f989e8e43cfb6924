#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 3: the goods form left, the catalogue right.
struct GoodsPage {
  QWidget *page = nullptr;
  QWidget *图片框19 = nullptr;
  QLabel *标签27 = nullptr;     // "新增商品信息" / modify mode
  QLineEdit *a编辑框1 = nullptr;
  ListView *超级列表框7 = nullptr;
};

void BuildGoodsPage(QWidget *page, GoodsPage &p);

}  // namespace ui
