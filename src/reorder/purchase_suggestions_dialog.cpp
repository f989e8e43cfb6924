/*
 * Lets the operator turn reorder suggestions into draft purchase orders and then export, print or
 * pick one of those orders. Suggest fills m_suggestions and the upper table row for row, and
 * MakeOrders reads ticks and quantities back by the same row index. The lower table holds the
 * stored drafts; the actions on it take the order number from the row and read the order afresh
 * from the database through OrderOnRow. Taking in writes nothing here: the window closes with the
 * number in m_takeIn for the caller to fetch. Results and errors alike appear in the one message
 * label.
 */
#include "reorder/purchase_suggestions_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "reports/export_file.h"
#include "reports/report_list_panel.h"
#include "store/clock.h"
#include "store/exact_money.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"

namespace reorder {

namespace {

// A cell the user can select but not edit. It has no parent here; the table takes ownership
// through setItem.
QTableWidgetItem *Fixed(const QString &text) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// A level that is not set gives an empty cell, which keeps it apart from a level of zero.
QString LevelText(const std::optional<qint64> &level) {
  return level ? weighed::QuantityText(*level) : QString();
}

// Goes into ReadLevelText and into the message its result is compared with in MakeOrders; both
// must use the same text or the comparison fails.
const QString OrderQuantityName = QStringLiteral("采购数量");

}  // namespace

// Builds the widgets first, then connects them, and only then loads data, since Suggest and
// ShowOrders write straight into the tables and the label. ShowOrders touches the label only on an
// error, so the summary from Suggest normally stays visible when the window opens.
PurchaseSuggestionsDialog::PurchaseSuggestionsDialog(store::Shop &shop, const QString &operatorName,
                                                     QWidget *parent)
    : QDialog(parent), m_shop(shop), m_operatorName(operatorName) {
  setObjectName(QStringLiteral("进货建议窗口"));
  setWindowTitle(QStringLiteral("进货建议"));
  resize(980, 620);
  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  auto *coverLabel = new QLabel(QStringLiteral("未设上下限的商品按近30天销量备货天数："), this);
  coverLabel->setTextFormat(Qt::PlainText);
  top->addWidget(coverLabel);
  coverDaysBox = new QLineEdit(this);
  coverDaysBox->setObjectName(QStringLiteral("备货天数编辑框"));
  coverDaysBox->setMaximumWidth(60);
  top->addWidget(coverDaysBox);
  suggestButton = new QPushButton(QStringLiteral("重新计算"), this);
  suggestButton->setObjectName(QStringLiteral("重新计算建议按钮"));
  top->addWidget(suggestButton);
  top->addStretch();
  layout->addLayout(top);

  suggestionTable = new QTableWidget(0, ColumnCount, this);
  suggestionTable->setObjectName(QStringLiteral("进货建议表"));
  suggestionTable->setHorizontalHeaderLabels(
      {QStringLiteral("采购"), QStringLiteral("供货商"), QStringLiteral("条码"),
       QStringLiteral("商品名称"), QStringLiteral("库存"), QStringLiteral("下限"),
       QStringLiteral("上限"), QStringLiteral("近30天销量"), QStringLiteral("建议数量"),
       QStringLiteral("进价"), QStringLiteral("金额"), QStringLiteral("依据")});
  suggestionTable->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  suggestionTable->verticalHeader()->setVisible(false);
  layout->addWidget(suggestionTable, 3);

  makeOrdersButton = new QPushButton(QStringLiteral("生成采购单"), this);
  makeOrdersButton->setObjectName(QStringLiteral("生成采购单按钮"));
  auto *middle = new QHBoxLayout;
  middle->addStretch();
  middle->addWidget(makeOrdersButton);
  layout->addLayout(middle);

  auto *ordersLabel = new QLabel(QStringLiteral("未入库的采购单："), this);
  ordersLabel->setTextFormat(Qt::PlainText);
  layout->addWidget(ordersLabel);
  orderTable = new QTableWidget(0, 5, this);
  orderTable->setObjectName(QStringLiteral("采购单表"));
  orderTable->setHorizontalHeaderLabels({QStringLiteral("采购单号"), QStringLiteral("供货商"),
                                         QStringLiteral("品类数"), QStringLiteral("总金额"),
                                         QStringLiteral("建立时间")});
  orderTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  orderTable->verticalHeader()->setVisible(false);
  orderTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  orderTable->setSelectionMode(QAbstractItemView::SingleSelection);
  orderTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(orderTable, 1);
  auto *bottom = new QHBoxLayout;
  messageLabel = new QLabel(this);
  messageLabel->setObjectName(QStringLiteral("进货建议提示"));
  messageLabel->setTextFormat(Qt::PlainText);
  bottom->addWidget(messageLabel, 1);
  exportButton = new QPushButton(QStringLiteral("导出…"), this);
  exportButton->setObjectName(QStringLiteral("采购单导出按钮"));
  printButton = new QPushButton(QStringLiteral("打印…"), this);
  printButton->setObjectName(QStringLiteral("采购单打印按钮"));
  takeInButton = new QPushButton(QStringLiteral("到进货页入库"), this);
  takeInButton->setObjectName(QStringLiteral("采购单入库按钮"));
  auto *close = new QPushButton(QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("进货建议关闭按钮"));
  for (QPushButton *button : {exportButton, printButton, takeInButton, close}) bottom->addWidget(button);
  layout->addLayout(bottom);

  connect(suggestButton, &QPushButton::clicked, this, [this] { Suggest(); });
  connect(coverDaysBox, &QLineEdit::returnPressed, this, [this] { Suggest(); });
  connect(makeOrdersButton, &QPushButton::clicked, this, [this] { MakeOrders(); });
  connect(exportButton, &QPushButton::clicked, this, [this] {
    const int row = orderTable->currentRow();
    // Checked before the file dialog opens, so nobody chooses a path for an order that was not
    // selected.
    if (row < 0) return ShowProblem(QStringLiteral("错误：请先选中一张采购单。"));
    const QString path = reports::AskTableExportPath(
        this, QStringLiteral("采购单") + orderTable->item(row, 0)->text());
    // ExportOrder returns its outcome as text, good or bad, and it is shown here. An empty path
    // means no file was chosen, and the old message stays.
    if (!path.isEmpty()) ShowProblem(ExportOrder(row, path));
  });
  // With no row selected currentRow is -1, which OrderOnRow turns into a message; the same holds
  // for taking in.
  connect(printButton, &QPushButton::clicked, this, [this] { PrintOrder(orderTable->currentRow()); });
  connect(takeInButton, &QPushButton::clicked, this, [this] { TakeInOrder(orderTable->currentRow()); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // A failed read of the setting must not keep the window from opening, so the default is shown
  // instead.
  try {
    coverDaysBox->setText(QString::number(StoredCoverDays(shop.db)));
  } catch (const store::DbError &) {
    coverDaysBox->setText(QString::number(DefaultCoverDays));
  }
  Suggest();
  ShowOrders();
}

// Returns false with the reason in the label when the days are invalid or the database fails. In
// both cases the table and m_suggestions keep their previous contents and still match each other.
bool PurchaseSuggestionsDialog::Suggest() {
  const int days = ReadCoverDays(coverDaysBox->text());
  if (days == 0) {
    ShowProblem(CoverDaysMessage);
    return false;
  }
  try {
    // The owner's choice counts at every till from now on.
    StoreCoverDays(m_shop.db, days);
    // Assigned only once the whole list has been calculated, so an exception leaves the old
    // suggestions in place. The days were stored just before and stay stored.
    m_suggestions = PurchaseSuggestions(m_shop.db, store::Now().date(), days);
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
    return false;
  }
  // Going through zero rows discards the old items, and with them ticks and quantities changed by
  // hand. From here on table row n is m_suggestions[n]; sorting the table on screen would break
  // that link.
  suggestionTable->setRowCount(0);
  suggestionTable->setRowCount(int(m_suggestions.size()));
  qint64 total = 0;
  for (int row = 0; row < m_suggestions.size(); ++row) {
    const Suggestion &s = m_suggestions[row];
    auto *tick = new QTableWidgetItem();
    // The tick can be toggled, but the cell takes no text.
    tick->setFlags((tick->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    // Goods nobody sold the shop cannot be ordered from anyone yet.
    tick->setCheckState(s.supplier.isEmpty() ? Qt::Unchecked : Qt::Checked);
    suggestionTable->setItem(row, TickColumn, tick);
    suggestionTable->setItem(row, SupplierColumn,
                             Fixed(s.supplier.isEmpty() ? NoSupplierText : s.supplier));
    suggestionTable->setItem(row, BarcodeColumn, Fixed(s.barcode));
    suggestionTable->setItem(row, NameColumn, Fixed(s.name));
    suggestionTable->setItem(row, StockColumn, Fixed(weighed::QuantityText(s.stock)));
    suggestionTable->setItem(row, LowerColumn, Fixed(LevelText(s.level.lower)));
    suggestionTable->setItem(row, UpperColumn, Fixed(LevelText(s.level.upper)));
    suggestionTable->setItem(row, SoldColumn, Fixed(weighed::QuantityText(s.sold)));
    // A plain item keeps the default flags, which makes this the one cell of the row whose text
    // can be edited. The amount beside it is for the suggested quantity and does not follow an
    // edit.
    suggestionTable->setItem(row, QuantityColumn, new QTableWidgetItem(weighed::QuantityText(s.quantity)));
    suggestionTable->setItem(row, PriceColumn, Fixed(store::ThousandthsText(s.price)));
    suggestionTable->setItem(row, AmountColumn, Fixed(store::CentsTextOfThousandths(s.Amount())));
    suggestionTable->setItem(row, ReasonColumn, Fixed(s.reason));
    // Counts all suggestions, including those left unticked for want of a supplier.
    total += s.Amount();
  }
  // Names and suppliers read whole; the name takes what is left.
  suggestionTable->resizeColumnsToContents();
  suggestionTable->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  messageLabel->setText(m_suggestions.isEmpty()
                            ? QStringLiteral("提示：没有需要补货的商品。")
                            : QStringLiteral("提示：建议采购%1种商品，约%2元。")
                                  .arg(m_suggestions.size())
                                  .arg(store::CentsTextOfThousandths(total)));
  return true;
}

// Checks all ticked rows before anything is stored: the first bad quantity ends the call with its
// message, and no order is made from the rows before it. Unticked rows are skipped unread, so a
// bad quantity there does no harm.
bool PurchaseSuggestionsDialog::MakeOrders() {
  QList<Suggestion> picked;
  try {
    for (int row = 0; row < m_suggestions.size(); ++row) {
      if (suggestionTable->item(row, TickColumn)->checkState() != Qt::Checked) continue;
      Suggestion s = m_suggestions[row];
      QString problem;
      // Whether the goods are weighed is looked up again by barcode, because a Suggestion does not
      // carry it.
      const std::optional<qint64> quantity = ReadLevelText(
          suggestionTable->item(row, QuantityColumn)->text(), s.name, OrderQuantityName,
          weighed::WeighedGoodsOf(m_shop.db, s.barcode).has_value(), &problem);
      // A part of a piece is said as such; anything else that is no quantity above zero alike.
      if (problem != LevelNotWholeMessage.arg(s.name, OrderQuantityName) &&
          (!problem.isEmpty() || quantity.value_or(0) <= 0)) {
        problem = OrderQuantityMessage.arg(s.name);
      }
      if (!problem.isEmpty()) {
        ShowProblem(problem);
        return false;
      }
      // The value is present and above zero here, since the checks above have returned otherwise.
      // Only the copy takes the typed quantity; m_suggestions keeps the suggested one.
      s.quantity = *quantity;
      picked.append(s);
    }
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
    return false;
  }
  QStringList numbers;
  // An empty selection is passed on too; StoreOrders answers with a text when nothing was stored,
  // and numbers is used only after success.
  const QString problem = StoreOrders(m_shop.db, picked, m_operatorName, store::Now(), &numbers);
  if (!problem.isEmpty()) {
    ShowProblem(problem);
    return false;
  }
  ShowOrders();
  ShowProblem(QStringLiteral("提示：已生成%1张采购单：%2。").arg(numbers.size()).arg(numbers.join(QStringLiteral("、"))));
  return true;
}

// Refills the lower table from the database. The drafts are fetched before the table is cleared,
// so when that fetch fails the old rows remain under the error message.
void PurchaseSuggestionsDialog::ShowOrders() {
  QList<PurchaseOrder> orders;
  try {
    orders = DraftOrders(m_shop.db);
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
    return;
  }
  orderTable->setRowCount(0);
  for (const PurchaseOrder &order : orders) {
    const int row = orderTable->rowCount();
    orderTable->insertRow(row);
    // DraftOrders leaves the lines out, yet the line count and total need them, so each order is
    // read again whole. If it has vanished in between, the heading already fetched is shown with 0
    // lines.
    const std::optional<PurchaseOrder> whole = ReadOrder(m_shop.db, order.number);
    const PurchaseOrder &shown = whole ? *whole : order;
    orderTable->setItem(row, 0, Fixed(shown.number));
    orderTable->setItem(row, 1, Fixed(shown.supplier));
    orderTable->setItem(row, 2, Fixed(QString::number(shown.lines.size())));
    orderTable->setItem(row, 3, Fixed(store::CentsTextOfThousandths(shown.Amount())));
    orderTable->setItem(row, 4, Fixed(shown.time));
  }
  orderTable->resizeColumnsToContents();
  orderTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // Drafts come oldest first, so the last row is the newest. Right after MakeOrders, export and
  // print therefore act on a new order without a click.
  if (orderTable->rowCount() > 0) orderTable->selectRow(orderTable->rowCount() - 1);
}

// Reads the order anew by the number in the row's first cell, so callers work with what is stored
// now and not with what the table showed. When it returns nothing, the reason is already in the
// label and callers need only stop.
std::optional<PurchaseOrder> PurchaseSuggestionsDialog::OrderOnRow(int row) {
  if (row < 0 || row >= orderTable->rowCount()) {
    ShowProblem(QStringLiteral("错误：请先选中一张采购单。"));
    return std::nullopt;
  }
  const QString number = orderTable->item(row, 0)->text();
  try {
    std::optional<PurchaseOrder> order = ReadOrder(m_shop.db, number);
    if (!order) ShowProblem(OrderNotFoundMessage.arg(number));
    return order;
  } catch (const store::DbError &e) {
    ShowProblem(QStringLiteral("错误：") + e.message());
    return std::nullopt;
  }
}

QString PurchaseSuggestionsDialog::ExportOrder(int row, const QString &path) {
  const std::optional<PurchaseOrder> order = OrderOnRow(row);
  // OrderOnRow has just put its reason in the label; returning that text lets the caller show it
  // again unchanged.
  if (!order) return messageLabel->text();
  const QString failure = reports::WriteTableFile(m_shop, path, OrderSheet(*order));
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  return QStringLiteral("提示：采购单%1已导出到%2。").arg(order->number, path);
}

void PurchaseSuggestionsDialog::PrintOrder(int row) {
  const std::optional<PurchaseOrder> order = OrderOnRow(row);
  // The order is read before the print dialog opens, so a missing order is reported without asking
  // for a printer.
  if (!order) return;
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("采购单打印窗口"));
  // Cancelling prints nothing and leaves the previous message standing.
  if (dialog.exec() != QDialog::Accepted) return;
  QTextDocument page;
  page.setPlainText(OrderPrintText(*order));
  page.print(&printer);
  ShowProblem(QStringLiteral("提示：采购单%1已送去打印。").arg(order->number));
}

void PurchaseSuggestionsDialog::TakeInOrder(int row) {
  const std::optional<PurchaseOrder> order = OrderOnRow(row);
  if (!order) return;
  // Set before accept, because the caller reads TakeInNumber once exec returns. Closing the window
  // by its button leaves it empty.
  m_takeIn = order->number;
  accept();
}

// Shows notices of success as well as errors; each text replaces the one before.
void PurchaseSuggestionsDialog::ShowProblem(const QString &problem) { messageLabel->setText(problem); }

}  // namespace reorder
