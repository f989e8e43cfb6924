#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace stocktake {

// "盘点…" and "报损…" on the inventory page open the stock-take and write-off windows; what they
// stored shows on the status bar and the stock list is read anew.
class StockTakePanel : public QObject {
  Q_OBJECT
 public:
  StockTakePanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                 QObject *parent = nullptr);

  // Counting is open to cashiers; the window refuses them what is the owner's.
  void OpenStockTake();
  // Write-offs are the owner's.
  void OpenWriteOff();

 signals:
  // Stock changed (a count posted, a write-off stored): lists that show it are stale.
  void StockChanged();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace stocktake
