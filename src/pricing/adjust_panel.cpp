#include "pricing/adjust_panel.h"

#include "pricing/adjust_price.h"
#include "reports/category_goods.h"
#include "reports/list_category_goods_panel.h"
#include "store/clock.h"

namespace pricing {

AdjustPanel::AdjustPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::AdjustPage &p = m_form.adjust;
  connect(p.列表框4, &QListWidget::itemSelectionChanged, this, &AdjustPanel::ShowCategory);
  // Only a mouse click picks the goods; moving the selection with the keys does not.
  connect(p.超级列表框2, &ui::ListView::RowClicked, this, &AdjustPanel::ShowAdjustTarget);
  connect(p.进货确定按钮3, &QPushButton::clicked, this, &AdjustPanel::AdjustPrice);
  connect(p.进货取消按钮1, &QPushButton::clicked, this, &AdjustPanel::ClearAdjustForm);
}

void AdjustPanel::ShowCategory() {
  const QList<QListWidgetItem *> picked = m_form.adjust.列表框4->selectedItems();
  if (picked.isEmpty()) return;
  const QString failure =
      reports::ListCategoryGoods(m_shop.db, picked.first()->text(), m_form.adjust.超级列表框2);
  if (!failure.isEmpty()) m_form.状态栏->setText(failure);
}

void AdjustPanel::ShowAdjustTarget() {
  ui::AdjustPage &p = m_form.adjust;
  const int row = p.超级列表框2->CurrentRow();
  if (row < 0) return;
  const ui::ListModel *lines = p.超级列表框2->Model();
  p.标签1->setText(lines->Cell(row, reports::BarcodeColumn));
  p.标签24->setText(lines->Cell(row, reports::NameColumn));
  p.标签25->setText(lines->Cell(row, reports::PurchasePriceColumn));
  p.标签39->setText(lines->Cell(row, reports::SellingPriceColumn));
  p.标签47->setText(lines->Cell(row, reports::WholesalePriceColumn));
}

void AdjustPanel::AdjustPrice() {
  ui::AdjustPage &p = m_form.adjust;
  m_form.状态栏->setText(QString());
  AdjustRequest request;
  request.barcode = p.标签1->text();
  request.name = p.标签24->text();
  request.oldWholesalePrice = p.标签47->text();
  request.oldSellingPrice = p.标签39->text();
  request.newWholesalePrice = p.编辑框44->text();
  request.newSellingPrice = p.编辑框45->text();
  request.reason = p.组合框9->currentIndex();
  QString message = CheckAdjustRequest(request);
  if (message.isEmpty()) {
    const QString failure = pricing::AdjustPrice(m_shop.db, request, store::Now());
    if (!failure.isEmpty()) message = QStringLiteral("错误：") + failure;
  }
  if (!message.isEmpty()) {
    m_form.状态栏->setText(message);
    return;
  }
  EmptyForm();
  m_form.状态栏->setText(QStringLiteral("提示：调价单操作成功。"));
  ShowCategory();
}

void AdjustPanel::ClearAdjustForm() {
  m_form.状态栏->setText(QString());
  EmptyForm();
}

void AdjustPanel::EmptyForm() {
  ui::AdjustPage &p = m_form.adjust;
  for (QLabel *label : {p.标签1, p.标签24, p.标签25, p.标签39, p.标签47}) label->clear();
  p.编辑框45->clear();
  p.编辑框44->clear();
}

}  // namespace pricing
