#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// "导出商品…" on the goods page and "导出库存…" on the inventory page: the list as it is shown
// (the stock's cost columns blank for whoever may not see them) into an .xlsx or CSV file.
class ListExportPanel : public QObject {
  Q_OBJECT
 public:
  ListExportPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                  QObject *parent = nullptr);

  // Write the list to path (.xlsx or CSV by its suffix); false, with the reason on the status
  // bar, when refused or not written.
  bool ExportGoods(const QString &path);
  bool ExportStock(const QString &path);

 private:
  bool Export(const ui::ListView *list, operators::Right right, const QString &path);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace reports
