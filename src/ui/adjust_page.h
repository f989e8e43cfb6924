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
  QListWidget *categoryList = nullptr;
  QWidget *adjustForm = nullptr;
  ListView *goodsList = nullptr;
  // The goods being adjusted (inside adjustForm).
  QLabel *barcodeLabel = nullptr;
  QLabel *goodsNameLabel = nullptr;
  QLabel *purchasePriceLabel = nullptr;
  QLabel *currentSellingPriceLabel = nullptr;
  QLabel *currentWholesalePriceLabel = nullptr;
  QLineEdit *newWholesalePriceBox = nullptr;
  QLineEdit *newSellingPriceBox = nullptr;
  QComboBox *reasonBox = nullptr;
  QPushButton *confirmButton = nullptr;
  QPushButton *cancelButton = nullptr;
};

void BuildAdjustPage(QWidget *page, AdjustPage &p);

}  // namespace ui
