#include "reports/inventory_panel.h"

#include "figures/stock_value.h"
#include "operators/cost_cells.h"
#include "reports/category_goods.h"
#include "reports/goods_movements.h"
#include "reports/list_category_goods_panel.h"
#include "reports/purchase_history.h"
#include "store/clock.h"
#include "store/separators.h"

namespace reports {

InventoryPanel::InventoryPanel(ui::MainForm &form, store::Shop &shop,
                               const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::InventoryPage &p = m_form.inventory;
  connect(p.categoryList, &QListWidget::itemSelectionChanged, this, &InventoryPanel::ShowCategory);
  connect(p.stockList, &ui::ListView::CurrentRowChanged, this,
          &InventoryPanel::ShowPurchaseHistory);
  // Every filling of the stock list (a category, the low-stock filter, a clearing) passes here.
  connect(p.stockList->Model(), &QAbstractItemModel::modelReset, this,
          &InventoryPanel::ShowStockValue);
}

void InventoryPanel::EnterInventoryPage() { ShowStockValue(); }

void InventoryPanel::ShowStockValue() {
  ui::InventoryPage &p = m_form.inventory;
  // A cashier's list has its cost cells blanked already; the label must not rebuild them.
  if (!operators::MayShowCost(m_session) || p.stockList->RowCount() == 0) {
    p.stockValueLabel->clear();
    return;
  }
  p.stockValueLabel->setText(figures::StockValueText(
      figures::StockValue(p.stockList->Model()->Rows(), StockValueColumn)));
}

void InventoryPanel::ShowCategory() {
  const QList<QListWidgetItem *> picked = m_form.inventory.categoryList->selectedItems();
  // Clearing the selection also raises the signal; the stock list then stays as it is.
  if (picked.isEmpty()) return;
  // The option is read at the moment of listing: a change on the options page counts at once.
  const bool hideEmptyStock =
      m_shop.ReadConfig(store::OptionSection, QStringLiteral("是否显示空库存")) == store::TrueText;
  const QString failure =
      ListCategoryGoods(m_shop.db, picked.first()->text(), m_form.inventory.stockList,
                        hideEmptyStock, operators::MayShowCost(m_session));
  if (!failure.isEmpty()) Fail(failure);
}

void InventoryPanel::ShowPurchaseHistory(int row) {
  // The row comes with the change: a mouse press makes the line current before it selects it.
  ui::ListView *stock = m_form.inventory.stockList;
  if (row < 0) return;
  const QString barcode = stock->Model()->Cell(row, BarcodeColumn);
  try {
    QList<QStringList> movements = GoodsMovements(m_shop.db, barcode);
    operators::HideCostFrom(m_session, movements, {MovementPriceColumn});
    m_form.inventory.purchaseHistoryList->Model()->SetRows(std::move(movements));
  } catch (const store::DbError &e) {
    Fail(QStringLiteral("错误：") + e.message());
  }
}

void InventoryPanel::Fail(const QString &message) { m_form.statusBar->setText(message); }

}  // namespace reports
