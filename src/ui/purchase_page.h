#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "ui/drop_down_combo_box.h"
#include "ui/list_view.h"

namespace ui {

// Content page 2: quick search and the purchase form left, the purchase lines right.
struct PurchasePage {
  QWidget *page = nullptr;
  QListWidget *列表框1 = nullptr;  // quick search
  QGroupBox *分组框4 = nullptr;    // purchase form; caption "进货单号：" + number
  QLineEdit *进货编辑框1 = nullptr;        // 货单号, the supplier's own number
  DropDownComboBox *组合框5 = nullptr;     // 供货商
  QLineEdit *进货编辑框2 = nullptr;        // 条  码
  QLineEdit *进货编辑框3 = nullptr;        // 品  名, also drives the quick search
  QComboBox *组合框12 = nullptr;           // "单价" / "小计": what 进货编辑框4 holds
  QLineEdit *进货编辑框4 = nullptr;        // purchase price
  QLineEdit *进货编辑框5 = nullptr;        // 零售价
  QComboBox *本地进货组合框2 = nullptr;    // "固定发价" / "增量递减"
  QLineEdit *进货编辑框6 = nullptr;        // 批发价
  QLineEdit *进货编辑框7 = nullptr;        // 数  量
  QPushButton *进货确定按钮 = nullptr;     // "确  定"
  QPushButton *进货取消按钮 = nullptr;     // "取  消"
  ListView *超表6 = nullptr;       // purchase lines
  QWidget *图片框22 = nullptr;     // line count, quantity and total labels
  QLabel *标签5 = nullptr;         // 品类
  QLabel *标签15 = nullptr;        // 数量
  QLabel *标签61 = nullptr;        // 总计
};

// The placeholder 进货编辑框1 shows while no supplier number is typed.
inline const QString PurchaseNumberPlaceholder = QStringLiteral("没有输入单号则自动生成");

void BuildPurchasePage(QWidget *page, PurchasePage &p);

}  // namespace ui
