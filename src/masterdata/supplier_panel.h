#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace masterdata {

// The supplier panel (content page 1).
class SupplierPanel : public QObject {
  Q_OBJECT
 public:
  SupplierPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // Fills 超表5 with every supplier in table order.
  void LoadSuppliers();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace masterdata
