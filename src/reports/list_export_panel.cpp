/*
 * Exports the goods list and the stock list, each from a button on its own page. A button handler
 * checks the operator's right, asks for a path and calls the matching export method, which makes
 * sure the page exists and passes its list to one shared routine. That routine checks the right
 * again and puts the outcome on the status bar.
 */
#include "reports/list_export_panel.h"

#include "operators/rights_panel.h"
#include "reports/report_list_panel.h"

namespace reports {

ListExportPanel::ListExportPanel(ui::MainForm &form, store::Shop &shop,
                                 const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  // Each page's button is wired once its page has been built.
  ui::WhenBuilt(m_form.lazyPages, ui::GoodsPageIndex, [this] {
    connect(m_form.goods.exportGoodsButton, &QPushButton::clicked, this, [this] {
      if (operators::RefusedWithout(m_session, operators::Right::LookUpGoods, m_form.statusBar)) {
        return;
      }
      const QString path = AskTableExportPath(m_form.window, QStringLiteral("商品信息"));
      if (!path.isEmpty()) ExportGoods(path);
    });
  });
  ui::WhenBuilt(m_form.lazyPages, ui::InventoryPageIndex, [this] {
    connect(m_form.inventory.exportStockButton, &QPushButton::clicked, this, [this] {
      if (operators::RefusedWithout(m_session, operators::Right::ReadStock, m_form.statusBar)) return;
      // The picked category goes into the suggested file name; with none picked the name is the
      // plain word for stock.
      const QList<QListWidgetItem *> picked = m_form.inventory.categoryList->selectedItems();
      const QString name = picked.isEmpty() ? QStringLiteral("库存")
                                            : QStringLiteral("库存-") + picked.first()->text();
      const QString path = AskTableExportPath(m_form.window, name);
      if (!path.isEmpty()) ExportStock(path);
    });
  });
}

// Reached also without the page opened (nothing is listed then): the page is built first.
bool ListExportPanel::ExportGoods(const QString &path) {
  if (m_form.lazyPages != nullptr) m_form.lazyPages->Ensure(ui::GoodsPageIndex);
  // The list pointer is read only after Ensure, because the page's widgets may not exist before
  // it.
  return Export(m_form.goods.goodsList, operators::Right::LookUpGoods, path);
}

bool ListExportPanel::ExportStock(const QString &path) {
  if (m_form.lazyPages != nullptr) m_form.lazyPages->Ensure(ui::InventoryPageIndex);
  return Export(m_form.inventory.stockList, operators::Right::ReadStock, path);
}

bool ListExportPanel::Export(const ui::ListView *list, operators::Right right,
                             const QString &path) {
  // Checked here as well because an export can be started without the button and its own check.
  if (operators::RefusedWithout(m_session, right, m_form.statusBar)) return false;
  const QString result = ExportListView(m_shop, list, path);
  m_form.statusBar->setText(result);
  return !result.startsWith(QStringLiteral("错误："));
}

}  // namespace reports
