/*
 * Gathers goods to send back to a supplier and stores them as one return. A lookup, by purchase
 * number or by supplier, fills the table and records in m_purchaseNumber and m_supplier what its
 * rows belong to. Confirm builds the request from those two members and the table, not from the
 * search boxes. A failed lookup changes neither the members nor the rows, so the two stay in step.
 * The window closes as accepted only after StoreSupplierReturn reports no problem.
 */
#include "reorder/supplier_return_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "store/clock.h"
#include "store/exact_money.h"
#include "weighed/line_quantity.h"

namespace reorder {

namespace {

QTableWidgetItem *Fixed(const QString &text) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

SupplierReturnDialog::SupplierReturnDialog(store::Shop &shop, const QString &operatorName,
                                           QWidget *parent)
    : QDialog(parent), m_shop(shop), m_operatorName(operatorName) {
  setObjectName(QStringLiteral("供应商退货窗口"));
  setWindowTitle(QStringLiteral("退货给供应商"));
  resize(760, 460);
  auto *layout = new QVBoxLayout(this);
  auto *find = new QGridLayout;
  purchaseNumberBox = new QLineEdit(this);
  purchaseNumberBox->setObjectName(QStringLiteral("退货进货单号编辑框"));
  findPurchaseButton = new QPushButton(QStringLiteral("按进货单"), this);
  findPurchaseButton->setObjectName(QStringLiteral("查找进货单按钮"));
  supplierBox = new QComboBox(this);
  supplierBox->setObjectName(QStringLiteral("退货供货商组合框"));
  supplierBox->setEditable(true);
  listSupplierButton = new QPushButton(QStringLiteral("按供货商"), this);
  listSupplierButton->setObjectName(QStringLiteral("列出供货商商品按钮"));
  find->addWidget(new QLabel(QStringLiteral("进货单号："), this), 0, 0);
  find->addWidget(purchaseNumberBox, 0, 1);
  find->addWidget(findPurchaseButton, 0, 2);
  find->addWidget(new QLabel(QStringLiteral("或供货商："), this), 1, 0);
  find->addWidget(supplierBox, 1, 1);
  find->addWidget(listSupplierButton, 1, 2);
  layout->addLayout(find);

  goodsTable = new QTableWidget(0, ColumnCount, this);
  goodsTable->setObjectName(QStringLiteral("供应商退货表"));
  // Captions are matched by position, so their order has to follow the Column enum that ShowGoods
  // and Confirm index by.
  goodsTable->setHorizontalHeaderLabels({QStringLiteral("条码"), QStringLiteral("商品名称"),
                                         QStringLiteral("进货"), QStringLiteral("已退"),
                                         QStringLiteral("可退"), QStringLiteral("进价"),
                                         QStringLiteral("退货数量"), QStringLiteral("退货价")});
  goodsTable->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  layout->addWidget(goodsTable);

  noteBox = new QLineEdit(this);
  noteBox->setObjectName(QStringLiteral("退货备注编辑框"));
  noteBox->setPlaceholderText(QStringLiteral("备注（如：破损、临期）"));
  layout->addWidget(noteBox);
  owedBackLabel = new QLabel(this);
  owedBackLabel->setObjectName(QStringLiteral("供货商应退标签"));
  // The text holds stored supplier names; with the label's default format, a name that looks like
  // markup would be rendered as rich text.
  owedBackLabel->setTextFormat(Qt::PlainText);
  owedBackLabel->setWordWrap(true);
  layout->addWidget(owedBackLabel);
  messageLabel = new QLabel(this);
  messageLabel->setObjectName(QStringLiteral("供应商退货提示"));
  messageLabel->setTextFormat(Qt::PlainText);
  QPalette red = messageLabel->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  messageLabel->setPalette(red);
  layout->addWidget(messageLabel);
  auto *buttons = new QDialogButtonBox(this);
  confirmButton = buttons->addButton(QStringLiteral("确认退货"), QDialogButtonBox::AcceptRole);
  confirmButton->setObjectName(QStringLiteral("确认供应商退货按钮"));
  QPushButton *close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("供应商退货关闭按钮"));
  layout->addWidget(buttons);

  // The box is editable, so when this read fails the window still opens and a supplier can be
  // typed by hand.
  try {
    for (const store::Row &row :
         shop.db.Query(QStringLiteral("SELECT \"名称\" FROM \"供货商信息\" ORDER BY rowid"))) {
      supplierBox->addItem(row.value(0));
    }
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
  }
  // Adding the first item to an empty combo box selects it; resetting the index keeps the first
  // supplier from looking chosen.
  supplierBox->setCurrentIndex(-1);
  connect(findPurchaseButton, &QPushButton::clicked, this, [this] { FindPurchase(); });
  connect(purchaseNumberBox, &QLineEdit::returnPressed, this, [this] { FindPurchase(); });
  connect(listSupplierButton, &QPushButton::clicked, this, [this] { ListSupplierGoods(); });
  // Nothing is connected to the button box's accepted signal, so the accept role alone does not
  // close the window; Confirm does that once the return is stored.
  connect(confirmButton, &QPushButton::clicked, this, &SupplierReturnDialog::Confirm);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  ShowOwedBack();
}

bool SupplierReturnDialog::FindPurchase() {
  const QString number = purchaseNumberBox->text().trimmed();
  QString supplier, problem;
  QList<ReturnableGoods> goods;
  try {
    goods = ReturnableFromPurchase(m_shop.db, number, &supplier, &problem);
  } catch (const store::DbError &e) {
    problem = QStringLiteral("错误：") + e.message();
  }
  // A refusal by ReturnableFromPurchase and a caught DbError both arrive here as text, so one
  // check stops either before a member changes.
  if (!problem.isEmpty()) {
    ShowProblem(problem);
    return false;
  }
  m_purchaseNumber = number;
  m_supplier = supplier;
  supplierBox->setCurrentText(supplier);
  ShowGoods(goods);
  return true;
}

bool SupplierReturnDialog::ListSupplierGoods() {
  const QString supplier = supplierBox->currentText().trimmed();
  if (supplier.isEmpty()) {
    ShowProblem(NoReturnSupplierMessage);
    return false;
  }
  QList<ReturnableGoods> goods;
  try {
    goods = ReturnableFromSupplier(m_shop.db, supplier);
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
    return false;
  }
  if (goods.isEmpty()) {
    ShowProblem(QStringLiteral("错误：没有从“%1”进过货。").arg(supplier));
    return false;
  }
  // These rows belong to no single purchase; a number left from an earlier FindPurchase would
  // otherwise go into the request Confirm makes.
  m_purchaseNumber.clear();
  m_supplier = supplier;
  purchaseNumberBox->clear();
  ShowGoods(goods);
  return true;
}

void SupplierReturnDialog::ShowGoods(const QList<ReturnableGoods> &goods) {
  goodsTable->setRowCount(0);
  for (const ReturnableGoods &g : goods) {
    // The cells are set by a fixed row index, which holds while table sorting is off: sorting
    // could move the row between two setItem calls.
    const int row = goodsTable->rowCount();
    goodsTable->insertRow(row);
    goodsTable->setItem(row, BarcodeColumn, Fixed(g.barcode));
    goodsTable->setItem(row, NameColumn, Fixed(g.name));
    goodsTable->setItem(row, BoughtColumn, Fixed(weighed::QuantityText(g.bought)));
    goodsTable->setItem(row, ReturnedColumn, Fixed(weighed::QuantityText(g.returned)));
    // A negative remainder shows as 0: a Left() of -2000 gives the same text as nothing left.
    goodsTable->setItem(row, LeftColumn, Fixed(weighed::QuantityText(std::max<qint64>(0, g.Left()))));
    goodsTable->setItem(row, PriceColumn, Fixed(store::ThousandthsText(g.price)));
    // Confirm calls text() on this cell without a null check, so each row needs an item even
    // before a quantity is typed.
    goodsTable->setItem(row, QuantityColumn, new QTableWidgetItem());
    goodsTable->setItem(row, ReturnPriceColumn, new QTableWidgetItem(store::ThousandthsText(g.price)));
  }
  messageLabel->clear();
}

void SupplierReturnDialog::Confirm() {
  SupplierReturnRequest request;
  request.purchaseNumber = m_purchaseNumber;
  request.supplier = m_supplier;
  request.note = noteBox->text().trimmed();
  request.operatorName = m_operatorName;
  request.time = store::Now();
  for (int row = 0; row < goodsTable->rowCount(); ++row) {
    const QString quantity = goodsTable->item(row, QuantityColumn)->text().trimmed();
    // Blank means the goods stay. A typed 0 is not blank, so it is passed to StoreSupplierReturn
    // as text like other entries.
    if (quantity.isEmpty()) continue;
    request.lines.append({goodsTable->item(row, BarcodeColumn)->text(),
                          goodsTable->item(row, NameColumn)->text(), quantity,
                          goodsTable->item(row, ReturnPriceColumn)->text()});
  }
  // m_supplier is set by a successful lookup, so a name merely typed into supplierBox does not
  // count.
  if (m_supplier.isEmpty()) {
    ShowProblem(NoReturnSupplierMessage);
    return;
  }
  const QString problem = StoreSupplierReturn(m_shop.db, request, &m_outcome);
  // On a refusal the window stays open with the typed lines intact, so they can be changed and
  // confirmed again.
  if (!problem.isEmpty()) {
    ShowProblem(problem);
    return;
  }
  accept();
}

void SupplierReturnDialog::ShowOwedBack() {
  try {
    QStringList owed;
    for (const auto &[supplier, amount] : OwedBackBySupplier(m_shop.db)) {
      // The two-argument arg() fills both places in one pass, so a supplier name containing %2 is
      // not mistaken for the amount's place.
      owed.append(QStringLiteral("%1 %2元").arg(supplier, store::CentsTextOfThousandths(amount)));
    }
    owedBackLabel->setText(owed.isEmpty() ? QStringLiteral("供货商应退：无")
                                          : QStringLiteral("供货商应退：") +
                                                owed.join(QStringLiteral("；")));
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
  }
}

// One label serves all problems: a later text replaces an earlier one, and ShowGoods clears it
// after a successful lookup.
void SupplierReturnDialog::ShowProblem(const QString &problem) { messageLabel->setText(problem); }

}  // namespace reorder
