#pragma once

#include <QObject>

#include "operators/session.h"
#include "purchasing/purchase_columns.h"
#include "reorder/purchase_orders.h"
#include "reorder/stock_levels.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace reorder {

// The stock page's reordering: the "低于下限" filter of the stock list, the levels of the goods
// picked, the purchase suggestions with their orders, and returns to suppliers. Everything here
// is the owner's (Right::OrderStock); the outcome goes to the status bar.
class ReorderPanel : public QObject {
  Q_OBJECT
 public:
  ReorderPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
               QObject *parent = nullptr);

  // "低于下限" ticked: the stock list shows every goods below its lower level; unticked, the
  // category picked again.
  void ShowLowStock(bool below);
  // "上下限…": the levels of the goods picked in the stock list.
  void EditStockLevels();
  // "进货建议…" and "供应商退货…".
  void OpenSuggestions();
  void OpenSupplierReturn();
  // The notice for the owner when goods are below their lower level (start-up, after a sale
  // of goods): "提示：…", or the empty text (none below, or not the owner).
  QString LowStockNoticeForOwner();
  QString LowStockNoticeAfterSale(const QList<GoodsKey> &sold);

 signals:
  // An order chosen to take into stock: the purchase page is to be filled with its lines.
  void OrderToTakeIn(const QString &supplier, const QList<purchasing::PurchaseLine> &lines,
                     const QString &orderNumber);
  // Stock changed by a return to a supplier.
  void StockChanged();

 private:
  bool Refused();
  void Wire();

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace reorder
