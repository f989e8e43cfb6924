/*
 * The return window: it loads a sale, shows its lines in a table and previews the refund before
 * anything is stored. FindSale fills m_sale, ShowLines builds one table row per sale line, and
 * edits in the table run ShowRefund, which recalculates the preview and decides whether the
 * confirm button is enabled. Confirm hands the ticked quantities to StoreReturn and closes the
 * window on success. Table row and index in m_sale->lines must stay the same, since
 * TickedQuantities maps one to the other.
 */
#include "returns/return_dialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "payments/payment.h"
#include "returns/refund_plan.h"
#include "store/clock.h"
#include "store/till_name.h"
#include "store/value_text.h"
#include "ui/controls.h"

namespace returns {

namespace {

// Leaves out the editable flag, so the user can edit just the tick and the quantity. The table
// takes ownership of the item once it is set.
QTableWidgetItem *ReadOnlyCell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

}  // namespace

ReturnDialog::ReturnDialog(store::Shop &shop, const QString &operatorName, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_operatorName(operatorName) {
  setObjectName(QStringLiteral("退货窗口"));
  setWindowTitle(QStringLiteral("退货"));
  resize(760, 520);
  ui::MakeLabel(this, QStringLiteral("退货单号标题"), QStringLiteral("销售单号："), 12, 14, 72, 26);
  m_saleNumberBox = ui::Make<QLineEdit>(this, QStringLiteral("退货单号框"), 84, 14, 220, 26);
  m_saleNumberBox->setPlaceholderText(QStringLiteral("扫描小票上的单号，或输入后回车"));
  auto *findButton = ui::MakeButton<QPushButton>(this, QStringLiteral("退货查找按钮"),
                                                 QStringLiteral("查  找"), 312, 13, 80, 28);
  ui::MakeLabel(this, QStringLiteral("今日销售标题"), QStringLiteral("今日销售："), 408, 14, 72, 26);
  m_todaysSalesBox = ui::Make<QComboBox>(this, QStringLiteral("今日销售框"), 480, 14, 268, 26);
  m_saleInfoLabel = ui::MakeLabel(this, QStringLiteral("退货销售信息"), QString(), 12, 48, 736, 24);
  m_linesTable = ui::Make<QTableWidget>(this, QStringLiteral("退货明细表"), 12, 76, 736, 320);
  m_linesTable->setColumnCount(ColumnCount);
  m_linesTable->setHorizontalHeaderLabels({QStringLiteral("退货"), QStringLiteral("条码"),
                                           QStringLiteral("商品名称"), QStringLiteral("单价"),
                                           QStringLiteral("已售"), QStringLiteral("已退"),
                                           QStringLiteral("可退"), QStringLiteral("退货数量")});
  m_linesTable->verticalHeader()->setVisible(false);
  m_linesTable->setSelectionMode(QAbstractItemView::NoSelection);
  QHeaderView *header = m_linesTable->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  // One width per column in the order of the Column enum; a new column needs an entry here and in
  // the header labels.
  const QList<int> widths = {44, 120, 210, 70, 64, 64, 64, 86};
  for (int c = 0; c < widths.size(); ++c) m_linesTable->setColumnWidth(c, widths[c]);
  header->setStretchLastSection(true);

  m_refundLabel = ui::MakeLabel(this, QStringLiteral("应退金额标签"), QString(), 12, 404, 736, 30);
  QFont large = m_refundLabel->font();
  large.setPixelSize(18);
  large.setBold(true);
  m_refundLabel->setFont(large);
  ui::SetTextColour(m_refundLabel, QColor(220, 0, 0));
  m_problemLabel = ui::MakeLabel(this, QStringLiteral("退货提示"), QString(), 12, 438, 736, 28);
  ui::SetTextColour(m_problemLabel, QColor(220, 0, 0));
  m_confirmButton = ui::MakeButton<QPushButton>(this, QStringLiteral("确认退货按钮"),
                                                QStringLiteral("确认退货"), 520, 476, 120, 34);
  auto *cancelButton = ui::MakeButton<QPushButton>(this, QStringLiteral("退货取消按钮"),
                                                   QStringLiteral("取  消"), 648, 476, 100, 34);
  m_confirmButton->setEnabled(false);
  // Enter in the number box finds the sale; it must not confirm a return by accident.
  findButton->setAutoDefault(false);
  m_confirmButton->setAutoDefault(false);
  cancelButton->setAutoDefault(false);

  connect(m_saleNumberBox, &QLineEdit::returnPressed, this, [this] { FindSale(); });
  connect(findButton, &QPushButton::clicked, this, [this] { FindSale(); });
  // activated fires on a choice by the user, not on setCurrentIndex, so FindSale can select an
  // entry in this list without starting itself again.
  connect(m_todaysSalesBox, &QComboBox::activated, this, [this](int index) {
    const QString number = m_todaysSalesBox->itemData(index).toString();
    // The heading entry carries an empty number and must not start a search.
    if (number.isEmpty()) return;
    FindSale(number);
  });
  // Runs for edits by the user; ShowLines blocks the table's signals while it builds the rows. The
  // changes made in here are blocked too, or each would enter this handler again.
  connect(m_linesTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    if (item->column() == TickColumn && item->checkState() == Qt::Checked &&
        m_linesTable->item(item->row(), QuantityColumn)->text().isEmpty()) {
      // A tick takes back what is left unless a quantity is typed.
      const QSignalBlocker quiet(m_linesTable);
      // With 3 left, ticking an empty row fills in "3"; a quantity already typed stays as it is.
      m_linesTable->item(item->row(), QuantityColumn)
          ->setText(m_linesTable->item(item->row(), LeftColumn)->text());
    }
    // Typing a quantity ticks the row. Clearing it leaves the tick in place, so an empty text can
    // reach ReadReturnQuantities.
    if (item->column() == QuantityColumn && !item->text().trimmed().isEmpty()) {
      const QSignalBlocker quiet(m_linesTable);
      m_linesTable->item(item->row(), TickColumn)->setCheckState(Qt::Checked);
    }
    ShowRefund();
  });
  connect(m_confirmButton, &QPushButton::clicked, this, &ReturnDialog::Confirm);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Comes after the labels are made, because a database error is shown in m_problemLabel.
  FillTodaysSales();
  m_saleNumberBox->setFocus();
}

void ReturnDialog::FillTodaysSales() {
  m_todaysSalesBox->clear();
  QList<SaleChoice> sales;
  try {
    sales = SalesOfDay(m_shop.db, store::Now().date());
  } catch (const store::DbError &e) {
    ShowProblem(e.message());
  }
  // The heading entry stays at index 0, where FindSale returns the selection when the found sale
  // is not in the list.
  m_todaysSalesBox->addItem(sales.isEmpty() ? QStringLiteral("（今天还没有销售）")
                                            : QStringLiteral("（选择今天的销售）"),
                            QString());
  for (const SaleChoice &sale : sales) {
    const QString time = store::ReadDateTime(sale.time).toString(QStringLiteral("HH:mm"));
    m_todaysSalesBox->addItem(
        QStringLiteral("%1  %2  %3元").arg(sale.number, time, sale.totalAmount), sale.number);
  }
}

// Goes through the number box, so a number from the list or from a caller takes the same path as a
// typed one.
bool ReturnDialog::FindSale(const QString &saleNumber) {
  m_saleNumberBox->setText(saleNumber);
  return FindSale();
}

bool ReturnDialog::FindSale() {
  QString problem;
  std::optional<SaleForReturn> sale;
  try {
    sale = LoadSaleForReturn(m_shop.db, m_saleNumberBox->text(), store::Now(), &problem);
  } catch (const store::DbError &e) {
    problem = e.message();
  }
  // Replaced on failure as well: a failed search leaves no earlier sale behind that could still be
  // confirmed.
  m_sale = sale;
  // ShowLines clears the labels, so the problem text below and the sale information must be set
  // after it.
  ShowLines();
  if (!sale) {
    ShowProblem(problem);
    return false;
  }
  // Shows the number as it was cleaned on loading, not as it was typed.
  m_saleNumberBox->setText(sale->number);
  // One of today's sales shows as chosen in the list too.
  m_todaysSalesBox->setCurrentIndex(std::max(0, m_todaysSalesBox->findData(sale->number)));
  QString info = QStringLiteral("销售时间：%1    总金额：%2元")
                     .arg(store::DateTimeText(sale->time), sale->totalAmount);
  if (!sale->card.isEmpty()) {
    info += QStringLiteral("    会员：") + sale->card;
    if (sale->cardSwitchedOff) info += QStringLiteral("（已停用）");
  }
  if (sale->refundedCents > 0) {
    info += QStringLiteral("    已退款：") + payments::MoneyTextOfCents(sale->refundedCents) +
            QStringLiteral("元");
  }
  m_saleInfoLabel->setText(info);
  // Nothing is ticked yet, so this shows the request to tick goods and leaves the button disabled.
  ShowRefund();
  return true;
}

void ReturnDialog::ShowLines() {
  // Setting items would otherwise fire itemChanged on half-built rows, where the handler reads a
  // quantity cell that does not exist yet.
  const QSignalBlocker quiet(m_linesTable);
  m_linesTable->setRowCount(0);
  m_saleInfoLabel->clear();
  m_refundLabel->clear();
  m_problemLabel->clear();
  m_confirmButton->setEnabled(false);
  // Without a sale the window ends up empty, with the button disabled.
  if (!m_sale) return;
  m_linesTable->setRowCount(int(m_sale->lines.size()));
  for (int row = 0; row < m_sale->lines.size(); ++row) {
    const ReturnableLine &line = m_sale->lines[row];
    auto *tick = new QTableWidgetItem;
    // A line with nothing left stays visible but can be neither ticked nor edited.
    const bool open = line.Left() > 0;
    tick->setFlags(open ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    tick->setCheckState(Qt::Unchecked);
    m_linesTable->setItem(row, TickColumn, tick);
    m_linesTable->setItem(row, BarcodeColumn, ReadOnlyCell(line.barcode));
    m_linesTable->setItem(row, NameColumn, ReadOnlyCell(line.name));
    m_linesTable->setItem(row, PriceColumn, ReadOnlyCell(line.price, Qt::AlignRight));
    m_linesTable->setItem(row, SoldColumn, ReadOnlyCell(QuantityText(line.sold), Qt::AlignRight));
    m_linesTable->setItem(row, ReturnedColumn,
                          ReadOnlyCell(QuantityText(line.returned), Qt::AlignRight));
    // Shows 0 when more was returned than sold; the tick handler copies this text into the
    // quantity.
    m_linesTable->setItem(row, LeftColumn,
                          ReadOnlyCell(QuantityText(std::max<qint64>(0, line.Left())), Qt::AlignRight));
    auto *quantity = new QTableWidgetItem;
    quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    quantity->setFlags(open ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable
                            : Qt::NoItemFlags);
    m_linesTable->setItem(row, QuantityColumn, quantity);
  }
}

// Returns the texts as typed, keyed by line position; ReadReturnQuantities interprets them. A
// quantity left in an unticked row is ignored.
QMap<int, QString> ReturnDialog::TickedQuantities() const {
  QMap<int, QString> ticked;
  if (!m_sale) return ticked;
  for (int row = 0; row < m_linesTable->rowCount(); ++row) {
    if (m_linesTable->item(row, TickColumn)->checkState() != Qt::Checked) continue;
    ticked.insert(m_sale->lines[row].position, m_linesTable->item(row, QuantityColumn)->text());
  }
  return ticked;
}

void ReturnDialog::ShowRefund() {
  m_problemLabel->clear();
  m_refundLabel->clear();
  // Disabled first, so each early return below leaves it disabled; it comes on again only at the
  // end, once the quantities are readable and the split can be paid.
  m_confirmButton->setEnabled(false);
  if (!m_sale) return;
  const QMap<int, QString> ticked = TickedQuantities();
  if (ticked.isEmpty()) {
    m_refundLabel->setText(QStringLiteral("请勾选要退货的商品，并填写退货数量。"));
    return;
  }
  QString problem;
  const ReturnedQuantities quantities = ReadReturnQuantities(*m_sale, ticked, &problem);
  // An empty result stands for unusable input here, since the case without ticks was handled
  // above.
  if (quantities.isEmpty()) {
    ShowProblem(problem);
    return;
  }
  const qint64 refund = RefundCents(*m_sale, quantities);
  QString text = QStringLiteral("应退金额：") + payments::MoneyTextOfCents(refund) + QStringLiteral("元");
  const QList<WayRefund> split = SplitRefund(*m_sale, refund);
  const QString ways = RefundWaysText(split);
  if (!ways.isEmpty()) text += QStringLiteral("（") + ways + QStringLiteral("）");
  // Points are mentioned only for a sale with a member card.
  if (!m_sale->card.isEmpty()) {
    text += QStringLiteral("，") + PointsText(*m_sale, PointsToTakeBack(*m_sale, quantities));
  }
  m_refundLabel->setText(text);
  // Checked after the amounts are shown, so the cashier still sees the refund and its split next
  // to the reason it is blocked.
  const QString cardProblem = SwitchedOffCardProblem(*m_sale, split);
  if (!cardProblem.isEmpty()) {
    ShowProblem(cardProblem);
    return;
  }
  m_confirmButton->setEnabled(true);
}

void ReturnDialog::ShowProblem(const QString &problem) {
  m_problemLabel->setText(QStringLiteral("错误：") + problem);
}

void ReturnDialog::Confirm() {
  if (!m_sale) {
    ShowProblem(SaleNumberMissing);
    return;
  }
  // Takes the quantities from the table again, as texts, with the current time. The refund shown
  // in the preview is not passed on.
  ReturnRequest request{m_sale->number, store::Now(), m_operatorName, TickedQuantities(),
                        store::ReadTillName(m_shop)};
  ReturnOutcome outcome;
  const QString failure = StoreReturn(m_shop.db, request, &outcome);
  // A failure keeps the window open with the ticks and quantities as they are, so the cashier can
  // correct them and try again.
  if (!failure.isEmpty()) {
    ShowProblem(failure);
    return;
  }
  // Set before accept(), because the caller reads Outcome() as soon as exec() returns.
  m_outcome = outcome;
  accept();
}

}  // namespace returns
