#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace sales {

// The sale panel (content page 0): sale grid, barcode lookup, chooser and checkout.
class SalesPanel : public QObject {
  Q_OBJECT
 public:
  SalesPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);

  // Start-up: columns, widths, colours and titles of the sale grid.
  void SetUpSaleGrid();
  // Computes the next sale number and shows it in 透明标签2.
  void ShowNextSaleNumber();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace sales
