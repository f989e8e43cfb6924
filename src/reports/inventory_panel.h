#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// The inventory view (content page 4): categories, their stock and each item's purchases.
class InventoryPanel : public QObject {
  Q_OBJECT
 public:
  InventoryPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // The ribbon's "当前库存": the category list filled anew.
  void EnterInventoryPage();
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace reports
