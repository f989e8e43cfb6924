#include "reports/list_export_panel.h"

#include "operators/rights_panel.h"
#include "reports/report_list_panel.h"

namespace reports {

ListExportPanel::ListExportPanel(ui::MainForm &form, store::Shop &shop,
                                 const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  connect(m_form.goods.exportGoodsButton, &QPushButton::clicked, this, [this] {
    if (operators::RefusedWithout(m_session, operators::Right::LookUpGoods, m_form.statusBar)) {
      return;
    }
    const QString path = AskTableExportPath(m_form.window, QStringLiteral("商品信息"));
    if (!path.isEmpty()) ExportGoods(path);
  });
  connect(m_form.inventory.exportStockButton, &QPushButton::clicked, this, [this] {
    if (operators::RefusedWithout(m_session, operators::Right::ReadStock, m_form.statusBar)) return;
    const QList<QListWidgetItem *> picked = m_form.inventory.categoryList->selectedItems();
    const QString name = picked.isEmpty() ? QStringLiteral("库存")
                                          : QStringLiteral("库存-") + picked.first()->text();
    const QString path = AskTableExportPath(m_form.window, name);
    if (!path.isEmpty()) ExportStock(path);
  });
}

bool ListExportPanel::ExportGoods(const QString &path) {
  return Export(m_form.goods.goodsList, operators::Right::LookUpGoods, path);
}

bool ListExportPanel::ExportStock(const QString &path) {
  return Export(m_form.inventory.stockList, operators::Right::ReadStock, path);
}

bool ListExportPanel::Export(const ui::ListView *list, operators::Right right,
                             const QString &path) {
  if (operators::RefusedWithout(m_session, right, m_form.statusBar)) return false;
  const QString result = ExportListView(m_shop, list, path);
  m_form.statusBar->setText(result);
  return !result.startsWith(QStringLiteral("错误："));
}

}  // namespace reports
