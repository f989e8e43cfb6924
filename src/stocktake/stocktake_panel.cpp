/*
 * Ties two buttons of the inventory page to their modal windows. Each opening checks the
 * operator's right first, shows a refusal on the status bar, and afterwards tells listeners
 * through StockChanged to read their stock lists again.
 */
#include "stocktake/stocktake_panel.h"

#include <QPushButton>

#include "operators/rights_panel.h"
#include "stocktake/open_count.h"
#include "stocktake/stocktake_dialog.h"
#include "writeoffs/write_off_dialog.h"

namespace stocktake {

StockTakePanel::StockTakePanel(ui::MainForm &form, store::Shop &shop,
                               const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  connect(m_form.inventory.stockTakeButton, &QPushButton::clicked, this, &StockTakePanel::OpenStockTake);
  connect(m_form.inventory.writeOffButton, &QPushButton::clicked, this, &StockTakePanel::OpenWriteOff);
}

void StockTakePanel::OpenStockTake() {
  if (operators::RefusedWithout(m_session, operators::Right::CountStock, m_form.statusBar)) return;
  StockTakeDialog dialog(m_shop, m_session, m_form.statusBar, m_form.window);
  dialog.exec();
  // Sent however the window was closed, because a count may have been posted before that.
  // OpenWriteOff can rely on the dialog's result instead.
  emit StockChanged();
}

void StockTakePanel::OpenWriteOff() {
  if (operators::RefusedWithout(m_session, operators::Right::WriteOffStock, m_form.statusBar)) return;
  writeoffs::WriteOffDialog dialog(m_shop, m_session.OperatorName(), m_form.statusBar, m_form.window);
  if (dialog.exec() == QDialog::Accepted) emit StockChanged();
}

}  // namespace stocktake
