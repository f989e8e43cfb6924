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
  QListWidget *quickSearchList = nullptr;
  QGroupBox *purchaseForm = nullptr;       // caption "进货单号：" + the next purchase number
  QLineEdit *supplierNumberBox = nullptr;  // 货单号, the supplier's own number
  DropDownComboBox *supplierBox = nullptr;
  QLineEdit *barcodeBox = nullptr;
  QLineEdit *goodsNameBox = nullptr;  // also drives the quick search
  QComboBox *priceModeBox = nullptr;  // "单价" / "小计": what purchasePriceBox holds
  QLineEdit *purchasePriceBox = nullptr;
  QLineEdit *retailPriceBox = nullptr;
  QComboBox *wholesaleModeBox = nullptr;  // "固定发价" / "增量递减"
  QLineEdit *wholesalePriceBox = nullptr;
  QLineEdit *quantityBox = nullptr;
  QPushButton *confirmButton = nullptr;
  QPushButton *cancelButton = nullptr;
  ListView *purchaseLines = nullptr;
  QWidget *totalsPanel = nullptr;
  QLabel *lineCountLabel = nullptr;  // 品类: how many lines
  QLabel *totalQuantityLabel = nullptr;
  QLabel *totalAmountLabel = nullptr;
  // Shelf labels of the purchase just taken in (or another of the year's), above the lines.
  QPushButton *printLabelsButton = nullptr;  // "打印价签"
};

// The placeholder supplierNumberBox shows while no supplier number is typed.
inline const QString PurchaseNumberPlaceholder = QStringLiteral("没有输入单号则自动生成");

void BuildPurchasePage(QWidget *page, PurchasePage &p);

}  // namespace ui
