/*
 * Lists the held sales and lets the operator recall or drop one. Row n of heldList and entry n of
 * m_sales are the same sale: the constructor fills the list in that order and DropCurrent removes
 * from both. Choose keeps the number and accepts, after which the caller reads ChosenId; dropping
 * the record is left to the m_drop callback.
 */
#include "held/held_sales_dialog.h"

#include "ui/controls.h"

namespace held {

HeldSalesDialog::HeldSalesDialog(const QList<HeldSale> &sales, const QDateTime &now,
                                 std::function<bool(const HeldSale &)> drop, QWidget *parent)
    : QDialog(parent), m_sales(sales), m_drop(std::move(drop)) {
  setObjectName(QStringLiteral("取单窗口"));
  setWindowTitle(QStringLiteral("取单"));
  setFixedSize(640, 360);
  heldList = ui::Make<QTreeWidget>(this, QStringLiteral("挂单列表"), 8, 8, 624, 296);
  heldList->setRootIsDecorated(false);
  heldList->setSelectionMode(QAbstractItemView::SingleSelection);
  heldList->setHeaderLabels({QStringLiteral("挂单时间"), QStringLiteral("操作员"),
                             QStringLiteral("行数"), QStringLiteral("总金额"),
                             QStringLiteral("会员"), QStringLiteral("备注")});
  const int widths[] = {130, 90, 50, 80, 120, 130};
  for (int c = 0; c < 6; ++c) heldList->setColumnWidth(c, widths[c]);
  for (const HeldSale &sale : m_sales) {
    auto *row = new QTreeWidgetItem(heldList, ListRowTexts(sale, now));
    // Columns 2 and 3 are the line count and the total.
    for (int c : {2, 3}) row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // What waits too long, or was never checked out, stands out in red.
    if (!row->text(5).isEmpty()) row->setForeground(5, QColor(220, 0, 0));
  }
  // With the first row current, Enter works at once.
  if (heldList->topLevelItemCount() > 0) heldList->setCurrentItem(heldList->topLevelItem(0));

  recallButton = ui::MakeButton<QPushButton>(this, QStringLiteral("取单确定按钮"),
                                             QStringLiteral("取 单"), 8, 316, 100, 32);
  dropButton = ui::MakeButton<QPushButton>(this, QStringLiteral("删除挂单按钮"),
                                           QStringLiteral("删除挂单"), 120, 316, 100, 32);
  closeButton = ui::MakeButton<QPushButton>(this, QStringLiteral("取单关闭按钮"),
                                            QStringLiteral("关 闭"), 532, 316, 100, 32);
  // Enter brings the chosen sale back, wherever the focus is in the window.
  recallButton->setDefault(true);
  // In a QDialog an auto-default button becomes the default while it has focus, so Enter on this
  // one would drop the sale instead of recalling it.
  dropButton->setAutoDefault(false);
  closeButton->setAutoDefault(false);
  connect(recallButton, &QPushButton::clicked, this, &HeldSalesDialog::Choose);
  connect(dropButton, &QPushButton::clicked, this, &HeldSalesDialog::DropCurrent);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(heldList, &QTreeWidget::itemDoubleClicked, this, &HeldSalesDialog::Choose);
  heldList->setFocus();
}

// Without a current row the index is -1, and the window stays open with nothing chosen.
void HeldSalesDialog::Choose() {
  const int row = heldList->indexOfTopLevelItem(heldList->currentItem());
  if (row < 0 || row >= m_sales.size()) return;
  m_chosen = m_sales[row].id;
  accept();
}

// The callback runs before anything is removed; when it is empty or returns false, the list stays
// unchanged.
void HeldSalesDialog::DropCurrent() {
  const int row = heldList->indexOfTopLevelItem(heldList->currentItem());
  if (row < 0 || row >= m_sales.size() || !m_drop || !m_drop(m_sales[row])) return;
  m_sales.removeAt(row);
  // takeTopLevelItem hands the item over to the caller, so it is deleted here.
  delete heldList->takeTopLevelItem(row);
  // Nothing is left to choose; the window closes with ChosenId still empty.
  if (m_sales.isEmpty()) reject();
}

}  // namespace held
