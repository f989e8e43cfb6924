#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace purchasing {

// The purchase panel (content page 2): form, quick search, purchase list, confirmation.
class PurchasePanel : public QObject {
  Q_OBJECT
 public:
  PurchasePanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // Caption of 分组框4 := "进货单号：" + NextPurchaseNumber.
  void ShowPurchaseNumber();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace purchasing
