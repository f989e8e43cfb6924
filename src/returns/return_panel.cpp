/*
 * Opens the return window from the sale page's button or for a given sale number, and passes a
 * stored return on to the status bar and to listeners of ReturnStored.
 */
#include "returns/return_panel.h"

#include <QPushButton>

#include "returns/return_dialog.h"

namespace returns {

ReturnPanel::ReturnPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                         QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  connect(m_form.sales.returnButton, &QPushButton::clicked, this, [this] { OpenReturnWindow(); });
}

void ReturnPanel::OpenReturnWindow(const QString &saleNumber) {
  // The right is checked before the dialog exists, so both ways in are covered.
  const QString refused = m_session.Require(operators::Right::TakeBackSales);
  if (!refused.isEmpty()) {
    m_form.statusBar->setText(refused);
    return;
  }
  ReturnDialog dialog(m_shop, m_session.OperatorName(), m_form.window);
  if (!saleNumber.isEmpty()) dialog.FindSale(saleNumber);
  // A cancelled window changes no status text and sends no signal.
  if (dialog.exec() != QDialog::Accepted) return;
  m_form.statusBar->setText(ReturnDoneText(dialog.Outcome()));
  emit ReturnStored(dialog.Outcome().number);
}

}  // namespace returns
