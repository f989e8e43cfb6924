/*
 * Connects the inventory page's reorder controls to the low stock list, the level editor, the
 * suggestions window and supplier returns. Each action checks the operator's rights first and
 * reports through the status bar. Changes that concern other pages leave as signals: OrderToTakeIn
 * carries an order's lines, StockChanged follows a supplier return. The two notice methods at the
 * end only return text and show nothing themselves.
 */
#include "reorder/reorder_panel.h"

#include <QCheckBox>
#include <QPushButton>

#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "reorder/purchase_orders.h"
#include "reorder/purchase_suggestions_dialog.h"
#include "reorder/stock_levels_dialog.h"
#include "reorder/supplier_return_dialog.h"
#include "reports/category_goods.h"
#include "ui/lazy_pages.h"

namespace reorder {

ReorderPanel::ReorderPanel(ui::MainForm &form, store::Shop &shop,
                           const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  // The page's widgets exist only once the page has been built, so connecting them waits until
  // then.
  ui::WhenBuilt(m_form.lazyPages, ui::InventoryPageIndex, [this] { Wire(); });
}

void ReorderPanel::Wire() {
  ui::InventoryPage &p = m_form.inventory;
  connect(p.lowStockCheck, &QCheckBox::toggled, this, &ReorderPanel::ShowLowStock);
  connect(p.stockLevelsButton, &QPushButton::clicked, this, &ReorderPanel::EditStockLevels);
  connect(p.suggestionsButton, &QPushButton::clicked, this, &ReorderPanel::OpenSuggestions);
  connect(p.supplierReturnButton, &QPushButton::clicked, this, &ReorderPanel::OpenSupplierReturn);
  // Picking a category shows that category again.
  connect(p.categoryList, &QListWidget::itemSelectionChanged, this, [this] {
    // Without the blocker, clearing the tick would call ShowLowStock(false) and empty the stock
    // list just as a category is being picked.
    const QSignalBlocker quiet(m_form.inventory.lowStockCheck);
    m_form.inventory.lowStockCheck->setChecked(false);
  });
}

// The shared guard of the three button actions; when it returns true, the caller just leaves.
bool ReorderPanel::Refused() {
  return operators::RefusedWithout(m_session, operators::Right::OrderStock, m_form.statusBar);
}

void ReorderPanel::ShowLowStock(bool below) {
  ui::InventoryPage &p = m_form.inventory;
  if (!below) {
    // Unticking leaves the list empty; the category shown before is not brought back.
    p.stockList->Model()->SetRows({});
    return;
  }
  if (operators::RefusedWithout(m_session, operators::Right::ReadStock, m_form.statusBar)) {
    // The tick is taken back silently, because a toggled signal would run the branch above and
    // clear the rows now on display.
    const QSignalBlocker quiet(p.lowStockCheck);
    p.lowStockCheck->setChecked(false);
    return;
  }
  try {
    QList<GoodsKey> goods;
    const QList<LowStockGoods> low = GoodsBelowLevel(m_shop.db);
    for (const LowStockGoods &g : low) goods.append({g.barcode, g.name});
    QList<QStringList> lines = reports::GoodsStockLines(m_shop.db, goods);
    if (!operators::MayShowCost(m_session)) {
      // Done before the lines reach the model, so an operator without the right to costs never has
      // them in the list.
      operators::BlankCostCells(lines, reports::StockLineCostColumns());
    }
    p.categoryList->clearSelection();
    p.stockList->Model()->SetRows(std::move(lines));
    m_form.statusBar->setText(low.isEmpty() ? QStringLiteral("提示：没有低于下限的商品。")
                                            : LowStockNotice(low));
  } catch (const store::DbError &e) {
    m_form.statusBar->setText(QStringLiteral("错误：") + e.message());
  }
}

void ReorderPanel::EditStockLevels() {
  if (Refused()) return;
  ui::ListView *stock = m_form.inventory.stockList;
  const int row = stock->CurrentRow();
  if (row < 0) {
    m_form.statusBar->setText(QStringLiteral("错误：请先在库存列表中选中商品。"));
    return;
  }
  // Barcode and name together identify the goods, taken from the selected row as the list shows
  // it.
  const GoodsKey goods(stock->Model()->Cell(row, reports::BarcodeColumn),
                       stock->Model()->Cell(row, reports::NameColumn));
  StockLevelsDialog dialog(m_shop, goods, m_form.window);
  if (dialog.exec() != QDialog::Accepted) return;
  m_form.statusBar->setText(QStringLiteral("提示：已保存“%1”的库存上下限。").arg(goods.second));
}

void ReorderPanel::OpenSuggestions() {
  if (Refused()) return;
  PurchaseSuggestionsDialog dialog(m_shop, m_session.OperatorName(), m_form.window);
  // Orders may have been made even when the window was simply closed; only one chosen for taking
  // in needs more work here.
  if (dialog.exec() != QDialog::Accepted || dialog.TakeInNumber().isEmpty()) return;
  try {
    // The window hands over just the number, so the order is read again; it may have gone since,
    // which is reported.
    const std::optional<PurchaseOrder> order = ReadOrder(m_shop.db, dialog.TakeInNumber());
    if (!order) {
      m_form.statusBar->setText(OrderNotFoundMessage.arg(dialog.TakeInNumber()));
      return;
    }
    // Nothing is written to stock here. The order number travels with the lines so that the
    // receiver can tie the purchase to its order.
    emit OrderToTakeIn(order->supplier, OrderPurchaseLines(m_shop.db, *order), order->number);
  } catch (const store::DbError &e) {
    m_form.statusBar->setText(QStringLiteral("错误：") + e.message());
  }
}

void ReorderPanel::OpenSupplierReturn() {
  if (Refused()) return;
  SupplierReturnDialog dialog(m_shop, m_session.OperatorName(), m_form.window);
  if (dialog.exec() != QDialog::Accepted) return;
  m_form.statusBar->setText(SupplierReturnDoneText(dialog.Outcome(), dialog.Supplier()));
  // Sent only after a completed return; a cancelled window leaves the stock as it was.
  emit StockChanged();
}

// Empty when the operator may not order stock or the read fails. Neither case puts up an error,
// since nobody pressed a button for this.
QString ReorderPanel::LowStockNoticeForOwner() {
  if (!m_session.Allows(operators::Right::OrderStock)) return {};
  try {
    return LowStockNotice(GoodsBelowLevel(m_shop.db));
  } catch (const store::DbError &) {
    return {};
  }
}

// Looks only at the goods just sold, not the whole stock. A database error gives no notice instead
// of reaching the caller after the sale.
QString ReorderPanel::LowStockNoticeAfterSale(const QList<GoodsKey> &sold) {
  if (!m_session.Allows(operators::Right::OrderStock)) return {};
  try {
    return LowStockNotice(BelowLevelAmong(m_shop.db, sold));
  } catch (const store::DbError &) {
    return {};
  }
}

}  // namespace reorder
