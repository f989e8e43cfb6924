/*
 * Fills the inventory view in two steps: picking a category lists its stock, and moving the
 * current line in that stock lists the item's purchases. Both steps run from signals connected in
 * the constructor and read the database each time. A failed read puts its reason on the status bar
 * and leaves the list it was meant for unchanged.
 */
#include "reports/inventory_panel.h"

#include "operators/cost_cells.h"
#include "reports/category_goods.h"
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
}

void InventoryPanel::EnterInventoryPage() {}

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
    QList<QStringList> purchases = PurchaseHistory(m_shop.db, barcode, store::Now().date().year());
    operators::HideCostFrom(m_session, purchases, {PurchaseHistoryPriceColumn});
    // Reached only after the read succeeded and the price column was dealt with for this session,
    // so the list never takes a half-prepared result.
    m_form.inventory.purchaseHistoryList->Model()->SetRows(std::move(purchases));
  } catch (const store::DbError &e) {
    Fail(QStringLiteral("错误：") + e.message());
  }
}

void InventoryPanel::Fail(const QString &message) { m_form.statusBar->setText(message); }

}  // namespace reports
