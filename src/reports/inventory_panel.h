#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// The inventory view (content page 4): categories, their stock and each item's purchases.
// It only reads.
class InventoryPanel : public QObject {
  Q_OBJECT
 public:
  InventoryPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                 QObject *parent = nullptr);
  // The ribbon's "当前库存": the category list is filled anew by the navigation; the two
  // lists keep what they showed.
  void EnterInventoryPage();
  // Category picked in categoryList: its stock into stockList.
  void ShowCategory();
  // Current line of stockList changed to row (-1: none): its stock movements other than
  // sales over every year (GoodsMovements) into purchaseHistoryList.
  void ShowPurchaseHistory(int row);
  // stockValueLabel: the value at cost of whatever stockList lists now (a category, the goods
  // below their level), for whom may see cost; empty for the others.
  void ShowStockValue();

 private:
  void Fail(const QString &message);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace reports
