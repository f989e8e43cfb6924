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
  QWidget *splitPanel = nullptr;
  QComboBox *splitRuleBox = nullptr;
  QLabel *parentGoodsLabel = nullptr;     // six lines
  QLabel *childGoodsLabel = nullptr;      // six lines; hidden until a child is chosen
  QLineEdit *splitQuantityBox = nullptr;  // how many parents to split
  QPushButton *confirmButton = nullptr;
  QPushButton *cancelButton = nullptr;
  QCheckBox *hidePairedBox = nullptr;   // 不显示已经配对的项目
  QCheckBox *parentsOnlyBox = nullptr;  // 只保留父项
  QCheckBox *keepOnlyBox = nullptr;     // 只保留： the goods whose name holds keepOnlyTextBox
  QLineEdit *keepOnlyTextBox = nullptr;
  ListView *goodsList = nullptr;
  // The list's popup menu.
  QMenu *splitMenu = nullptr;
  QAction *setParentAction = nullptr;
  QAction *setChildAction = nullptr;
  QAction *removeChildAction = nullptr;
};

void BuildSplitPage(QWidget *page, SplitPage &p);

}  // namespace ui
