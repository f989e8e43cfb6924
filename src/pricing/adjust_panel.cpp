/*
 * Links the price adjustment page to the pricing functions. Picking a category fills the goods
 * list, a click copies the clicked line into the labels, and AdjustPrice builds its request from
 * those labels and the new price boxes. The labels are therefore the record of which goods are
 * being adjusted, not the list's selection. After a success the form is emptied and the list
 * loaded again to show the new prices.
 */
#include "pricing/adjust_panel.h"

#include "pricing/adjust_price.h"
#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "reports/category_goods.h"
#include "reports/list_category_goods_panel.h"
#include "store/clock.h"

namespace pricing {

AdjustPanel::AdjustPanel(ui::MainForm &form, store::Shop &shop,
                         const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::AdjustPage &p = m_form.adjust;
  connect(p.categoryList, &QListWidget::itemSelectionChanged, this, &AdjustPanel::ShowCategory);
  // Only a mouse click picks the goods; moving the selection with the keys does not.
  connect(p.goodsList, &ui::ListView::RowClicked, this, &AdjustPanel::ShowAdjustTarget);
  connect(p.confirmButton, &QPushButton::clicked, this, &AdjustPanel::AdjustPrice);
  connect(p.cancelButton, &QPushButton::clicked, this, &AdjustPanel::ClearAdjustForm);
}

void AdjustPanel::ShowCategory() {
  const QList<QListWidgetItem *> picked = m_form.adjust.categoryList->selectedItems();
  // The signal also comes when a selection is cleared, and AdjustPrice calls this with perhaps
  // nothing picked; the list then stays as it is.
  if (picked.isEmpty()) return;
  const QString failure =
      reports::ListCategoryGoods(m_shop.db, picked.first()->text(), m_form.adjust.goodsList,
                                 false, operators::MayShowCost(m_session));
  // Only a failure touches the status bar, so the success message AdjustPrice has just set
  // survives the reload.
  if (!failure.isEmpty()) m_form.statusBar->setText(failure);
}

void AdjustPanel::ShowAdjustTarget() {
  ui::AdjustPage &p = m_form.adjust;
  const int row = p.goodsList->CurrentRow();
  if (row < 0) return;
  const ui::ListModel *lines = p.goodsList->Model();
  p.barcodeLabel->setText(lines->Cell(row, reports::BarcodeColumn));
  p.goodsNameLabel->setText(lines->Cell(row, reports::NameColumn));
  // Copies whatever the list shows; whether the cost may be seen was settled when ShowCategory
  // filled the list.
  p.purchasePriceLabel->setText(lines->Cell(row, reports::PurchasePriceColumn));
  p.currentSellingPriceLabel->setText(lines->Cell(row, reports::SellingPriceColumn));
  p.currentWholesalePriceLabel->setText(lines->Cell(row, reports::WholesalePriceColumn));
}

void AdjustPanel::AdjustPrice() {
  ui::AdjustPage &p = m_form.adjust;
  m_form.statusBar->setText(QString());
  // The right is checked on each attempt, before anything is read from the form.
  if (operators::RefusedWithout(m_session, operators::Right::AdjustPrices, m_form.statusBar)) {
    return;
  }
  AdjustRequest request;
  request.barcode = p.barcodeLabel->text();
  request.name = p.goodsNameLabel->text();
  request.oldWholesalePrice = p.currentWholesalePriceLabel->text();
  request.oldSellingPrice = p.currentSellingPriceLabel->text();
  request.newWholesalePrice = p.newWholesalePriceBox->text();
  request.newSellingPrice = p.newSellingPriceBox->text();
  // The index is -1 while no reason is picked, which CheckAdjustRequest refuses.
  request.reason = p.reasonBox->currentIndex();
  request.operatorName = m_session.OperatorName();
  QString message = CheckAdjustRequest(request);
  if (message.isEmpty()) {
    // The namespace is needed: inside the class the plain name finds this method, not the function
    // that writes to the database.
    const QString failure = pricing::AdjustPrice(m_shop.db, request, store::Now());
    if (!failure.isEmpty()) message = QStringLiteral("错误：") + failure;
  }
  // The form is kept on a failure, so the operator can correct the entry and try again.
  if (!message.isEmpty()) {
    m_form.statusBar->setText(message);
    return;
  }
  EmptyForm();
  m_form.statusBar->setText(QStringLiteral("提示：调价单操作成功。"));
  ShowCategory();
}

void AdjustPanel::ClearAdjustForm() {
  m_form.statusBar->setText(QString());
  EmptyForm();
}

// With the barcode label empty, the next confirm is refused until goods are clicked again. The
// reason is not reset and carries over to the next adjustment.
void AdjustPanel::EmptyForm() {
  ui::AdjustPage &p = m_form.adjust;
  for (QLabel *label : {p.barcodeLabel, p.goodsNameLabel, p.purchasePriceLabel,
                        p.currentSellingPriceLabel, p.currentWholesalePriceLabel})
    label->clear();
  p.newSellingPriceBox->clear();
  p.newWholesalePriceBox->clear();
}

}  // namespace pricing
