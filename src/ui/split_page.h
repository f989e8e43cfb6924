#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 9: the split form left, the catalogue right.
struct SplitPage {
  QWidget *page = nullptr;
  QWidget *图片框16 = nullptr;
  QComboBox *组合框11 = nullptr;   // 拆分规则
  QLabel *标签7 = nullptr;         // parent, six lines
  QLabel *标签9 = nullptr;         // child, six lines; hidden until one is chosen
  QLineEdit *编辑框14 = nullptr;   // 拆出数量
  QPushButton *进货确定按钮1 = nullptr;
  QPushButton *取消按钮12 = nullptr;
  QCheckBox *选择框7 = nullptr;    // 不显示已经配对的项目
  QCheckBox *选择框8 = nullptr;    // 只保留父项
  QCheckBox *选择框9 = nullptr;    // 只保留：
  QLineEdit *编辑框3 = nullptr;
  ListView *超级列表框11 = nullptr;
  // The popup menu "商品拆分" of the list.
  QMenu *商品拆分 = nullptr;
  QAction *设为父项 = nullptr;
  QAction *设为子项 = nullptr;
  QAction *取消子项 = nullptr;
};

void BuildSplitPage(QWidget *page, SplitPage &p);

}  // namespace ui
