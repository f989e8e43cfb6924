/*
 * Runs the stock-take window over a count that lives in the database. Refresh reads the open count
 * and its sheet into m_count and m_lines, and ShowSheet and ShowTotals draw from those copies, so
 * a change in the database shows only after a Refresh or once Record has put the stored line into
 * m_lines. The actions check the operator's right, call the stocktake functions, which answer with
 * an empty text or a reason, and report through Say. Starting, importing, posting and cancelling
 * refresh before they report, so that their message is the one left standing.
 */
#include "stocktake/stocktake_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "stocktake/count_import.h"
#include "stocktake/count_quantity.h"
#include "stocktake/count_scope.h"
#include "stocktake/post_count.h"
#include "store/clock.h"
#include "store/exact_money.h"
#include "store/till_name.h"
#include "store/value_text.h"
#include "ui/controls.h"
#include "weighed/line_quantity.h"

namespace stocktake {

namespace {

// The flags leave out editing, so a count cannot be typed into the sheet past the checks in
// RecordTypedCount. The table owns the item once setItem has taken it.
QTableWidgetItem *Cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

QString Yuan(qint64 thousandths) { return store::CentsTextOfThousandths(thousandths); }

}  // namespace

StockTakeDialog::StockTakeDialog(store::Shop &shop, const operators::Session &session,
                                 QLabel *statusBar, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_statusBar(statusBar), m_session(session) {
  setObjectName(QStringLiteral("盘点窗口"));
  setWindowTitle(QStringLiteral("盘点"));
  resize(860, 600);
  // Read once, before the first Refresh draws the sheet. It governs the value column, the amounts
  // in the totals and the message after posting.
  m_showCost = operators::MayShowCost(session);

  m_countLabel = ui::MakeLabel(this, QStringLiteral("盘点状态标签"), QString(), 12, 8, 836, 24);
  ui::MakeLabel(this, QStringLiteral("盘点范围标题"), QStringLiteral("盘点范围："), 12, 38, 72, 26);
  m_scopeKindBox = ui::Make<QComboBox>(this, QStringLiteral("盘点范围框"), 84, 38, 110, 26);
  // The index of an item is cast to ScopeKind, so the order here must follow that enum, and the
  // whole shop must stay first because Refresh takes index 0 for it.
  m_scopeKindBox->addItems({QStringLiteral("全部商品"), QStringLiteral("按类别"), QStringLiteral("按供货商")});
  m_scopeValueBox = ui::Make<QComboBox>(this, QStringLiteral("盘点范围值框"), 200, 38, 220, 26);
  // A value may be typed as well as chosen, which is why StartCount reads the text of the box and
  // not its index.
  m_scopeValueBox->setEditable(true);
  m_startButton = ui::MakeButton<QPushButton>(this, QStringLiteral("开始盘点按钮"),
                                              QStringLiteral("开始盘点"), 428, 37, 100, 28);

  ui::MakeLabel(this, QStringLiteral("盘点条码标题"), QStringLiteral("条码："), 12, 74, 48, 26);
  m_barcodeBox = ui::Make<QLineEdit>(this, QStringLiteral("盘点条码框"), 60, 74, 200, 26);
  m_barcodeBox->setPlaceholderText(QStringLiteral("扫描或输入条码后回车"));
  ui::MakeLabel(this, QStringLiteral("盘点数量标题"), QStringLiteral("实盘数量："), 272, 74, 72, 26);
  m_quantityBox = ui::Make<QLineEdit>(this, QStringLiteral("盘点数量框"), 344, 74, 100, 26);
  m_recordButton = ui::MakeButton<QPushButton>(this, QStringLiteral("记录盘点按钮"),
                                               QStringLiteral("记  录"), 452, 73, 76, 28);
  m_scanByPieceBox = ui::MakeButton<QCheckBox>(this, QStringLiteral("逐件扫描框"),
                                               QStringLiteral("逐件扫描（每扫一次加1）"), 540, 76, 200, 22);
  m_uncountedOnlyBox = ui::MakeButton<QCheckBox>(this, QStringLiteral("只看未盘框"),
                                                 QStringLiteral("只看未盘商品"), 748, 76, 100, 22);

  m_sheetTable = ui::Make<QTableWidget>(this, QStringLiteral("盘点表"), 12, 108, 836, 370);
  m_sheetTable->setColumnCount(ColumnCount);
  // The labels, like the widths below, stand in the order of the Column enum; a new column has to
  // be added in all three places.
  m_sheetTable->setHorizontalHeaderLabels({QStringLiteral("条码"), QStringLiteral("商品名称"),
                                           QStringLiteral("单位"), QStringLiteral("账面数量"),
                                           QStringLiteral("实盘数量"), QStringLiteral("差异"),
                                           QStringLiteral("差异金额"), QStringLiteral("盘点人")});
  m_sheetTable->verticalHeader()->setVisible(false);
  m_sheetTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  const QList<int> widths = {130, 200, 50, 90, 90, 80, 90, 100};
  for (int c = 0; c < widths.size(); ++c) m_sheetTable->setColumnWidth(c, widths[c]);
  m_sheetTable->horizontalHeader()->setStretchLastSection(true);

  m_totalsLabel = ui::MakeLabel(this, QStringLiteral("盘点合计标签"), QString(), 12, 484, 836, 24);
  m_uncountedToZeroBox = ui::MakeButton<QCheckBox>(this, QStringLiteral("未盘清零框"),
                                                   QStringLiteral("过账时未盘商品库存清零"), 12, 512, 200, 22);
  m_importButton = ui::MakeButton<QPushButton>(this, QStringLiteral("导入盘点文件按钮"),
                                               QStringLiteral("导入盘点机文件…"), 232, 508, 130, 30);
  m_refreshButton = ui::MakeButton<QPushButton>(this, QStringLiteral("刷新盘点按钮"),
                                                QStringLiteral("刷  新"), 370, 508, 80, 30);
  m_postButton = ui::MakeButton<QPushButton>(this, QStringLiteral("盘点过账按钮"),
                                             QStringLiteral("过  账"), 546, 508, 96, 30);
  m_cancelButton = ui::MakeButton<QPushButton>(this, QStringLiteral("取消盘点按钮"),
                                               QStringLiteral("取消盘点"), 650, 508, 96, 30);
  m_closeButton = ui::MakeButton<QPushButton>(this, QStringLiteral("关闭盘点按钮"),
                                              QStringLiteral("保存并关闭"), 754, 508, 94, 30);
  m_messageLabel = ui::MakeLabel(this, QStringLiteral("盘点提示标签"), QString(), 12, 548, 836, 40);
  m_messageLabel->setWordWrap(true);

  connect(m_scopeKindBox, &QComboBox::currentIndexChanged, this, &StockTakeDialog::FillScopeChoices);
  connect(m_startButton, &QPushButton::clicked, this, &StockTakeDialog::StartCount);
  connect(m_barcodeBox, &QLineEdit::returnPressed, this, &StockTakeDialog::ScanBarcode);
  connect(m_quantityBox, &QLineEdit::returnPressed, this, &StockTakeDialog::RecordTypedCount);
  connect(m_recordButton, &QPushButton::clicked, this, &StockTakeDialog::RecordTypedCount);
  connect(m_uncountedOnlyBox, &QCheckBox::toggled, this, &StockTakeDialog::ShowSheet);
  connect(m_importButton, &QPushButton::clicked, this, &StockTakeDialog::ChooseImportFile);
  connect(m_refreshButton, &QPushButton::clicked, this, &StockTakeDialog::Refresh);
  connect(m_postButton, &QPushButton::clicked, this, &StockTakeDialog::Post);
  connect(m_cancelButton, &QPushButton::clicked, this, &StockTakeDialog::Cancel);
  // Closing has nothing left to save, since each count was written to the database when it was
  // recorded.
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

  // Enter belongs to the scanner: it must never press a button of the window.
  for (QPushButton *button : findChildren<QPushButton *>()) {
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a line edit
    // would click one of them besides emitting returnPressed.
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // The kinds were added before their signal was connected, so the choices must be filled once by
  // hand. Refresh comes second because it may disable the value box, which FillScopeChoices
  // enables by kind alone.
  FillScopeChoices();
  Refresh();
}

QString StockTakeDialog::Message() const { return m_messageLabel->text(); }

// The window's label is set in any case and is what Message reads back; the status bar is optional
// and may be null.
void StockTakeDialog::Say(const QString &message) {
  m_messageLabel->setText(message);
  if (m_statusBar != nullptr) m_statusBar->setText(message);
}

// True means the caller must stop: the right is missing and the reason has already been shown.
bool StockTakeDialog::Refused(operators::Right right) {
  const QString refusal = m_session.Require(right);
  if (refusal.isEmpty()) return false;
  Say(refusal);
  return true;
}

// Built anew for each action, so the time is that of the action and not of the opening of the
// window.
Counter StockTakeDialog::CounterNow() const {
  return {m_session.OperatorName(), store::ReadTillName(m_shop), store::Now()};
}

void StockTakeDialog::FillScopeChoices() {
  const ScopeKind kind = ScopeKind(m_scopeKindBox->currentIndex());
  // Clearing also drops a typed value, so a category cannot stay behind as the name of a supplier.
  // If the read fails, the box stays empty and the error is shown.
  m_scopeValueBox->clear();
  m_scopeValueBox->setEnabled(kind != ScopeKind::WholeShop);
  try {
    m_scopeValueBox->addItems(ScopeChoices(m_shop.db, kind));
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
  }
}

void StockTakeDialog::Refresh() {
  try {
    m_count = ReadOpenCount(m_shop.db);
    m_lines = m_count ? ReadCountSheet(m_shop.db) : QList<CountLine>();
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
    // After a failed read the controls and the sheet stay as they were drawn last.
    return;
  }
  const bool open = m_count.has_value();
  m_countLabel->setText(open ? QStringLiteral("进行中的盘点：%1，%2开始，开始人%3")
                                   .arg(ScopeText(m_count->scope), store::DateTimeText(m_count->started),
                                        m_count->operatorName.isEmpty() ? QStringLiteral("—")
                                                                        : m_count->operatorName)
                             : QStringLiteral("没有进行中的盘点：选择范围后“开始盘点”。"));
  // The scope can be chosen only while no count is open, and the counting controls below work only
  // while one is. The refresh and close buttons stay usable in both states.
  for (QWidget *w : {static_cast<QWidget *>(m_scopeKindBox), static_cast<QWidget *>(m_startButton)}) {
    w->setEnabled(!open);
  }
  m_scopeValueBox->setEnabled(!open && m_scopeKindBox->currentIndex() != 0);
  for (QWidget *w : {static_cast<QWidget *>(m_barcodeBox), static_cast<QWidget *>(m_quantityBox),
                     static_cast<QWidget *>(m_recordButton), static_cast<QWidget *>(m_importButton),
                     static_cast<QWidget *>(m_postButton), static_cast<QWidget *>(m_cancelButton)}) {
    w->setEnabled(open);
  }
  ShowSheet();
  // The next scan should land in the barcode box without a click.
  if (open) m_barcodeBox->setFocus();
}

// Rebuilds the table and the barcode map from m_lines without touching the database. With the
// filter on, a row number is not an index into m_lines: if the first of three lines is counted,
// the second gets row 0 and the third row 1.
void StockTakeDialog::ShowSheet() {
  const bool uncountedOnly = m_uncountedOnlyBox->isChecked();
  m_rowOfBarcode.clear();
  m_sheetTable->setUpdatesEnabled(false);
  m_sheetTable->setRowCount(0);
  int row = 0;
  for (const CountLine &line : m_lines) {
    if (uncountedOnly && line.counted) continue;
    m_sheetTable->insertRow(row);
    ShowLine(row, line);
    // A barcode may stand on more than one line. The first is kept, which agrees with the find_if
    // searches in ScanBarcode and RecordTypedCount.
    if (!m_rowOfBarcode.contains(line.barcode)) m_rowOfBarcode.insert(line.barcode, row);
    ++row;
  }
  m_sheetTable->setUpdatesEnabled(true);
  ShowTotals();
}

// The row must exist already. setItem replaces and deletes an earlier cell, so the same method
// fills a new row and redraws one after a count.
void StockTakeDialog::ShowLine(int row, const CountLine &line) {
  const Qt::Alignment right = Qt::AlignRight;
  m_sheetTable->setItem(row, BarcodeColumn, Cell(line.barcode));
  m_sheetTable->setItem(row, NameColumn, Cell(line.name));
  m_sheetTable->setItem(row, UnitColumn, Cell(line.unit));
  m_sheetTable->setItem(row, BookColumn, Cell(weighed::QuantityText(line.Book()), right));
  const bool counted = line.counted.has_value();
  m_sheetTable->setItem(row, CountedColumn,
                        Cell(counted ? weighed::QuantityText(*line.counted) : QStringLiteral("未盘"), right));
  m_sheetTable->setItem(row, DifferenceColumn,
                        Cell(counted ? weighed::QuantityText(line.Difference()) : QString(), right));
  // Left blank for an uncounted line, and also for an operator who may not see cost.
  m_sheetTable->setItem(row, ValueColumn,
                        Cell(counted && m_showCost ? Yuan(line.DifferenceValue()) : QString(), right));
  m_sheetTable->setItem(row, CountedByColumn,
                        Cell(counted ? (line.countedBy.isEmpty() ? line.till
                                                                 : line.countedBy + QStringLiteral("@") + line.till)
                                     : QString()));
  // Differences stand out: a shortage red, a surplus blue.
  if (counted && line.Difference() != 0) {
    const QColor colour = line.Difference() < 0 ? QColor(0xC0, 0x00, 0x00) : QColor(0x00, 0x40, 0xC0);
    // Colours the four cells from book to value. It has to come after they are set, since item()
    // gives null for an empty cell.
    for (int c = BookColumn; c <= ValueColumn; ++c) m_sheetTable->item(row, c)->setForeground(colour);
  }
}

// Sums the whole of m_lines, so the filter for uncounted goods changes the rows but not the
// totals. Uncounted lines add no amount here, whereas PostCount does value them when they are set
// to zero, so the posted amounts can differ from those shown.
void StockTakeDialog::ShowTotals() {
  if (!m_count) {
    m_totalsLabel->clear();
    return;
  }
  int counted = 0;
  qint64 surplus = 0, shortage = 0;
  for (const CountLine &line : m_lines) {
    if (!line.counted) continue;
    ++counted;
    const qint64 value = line.DifferenceValue();
    if (value > 0) surplus += value;
    if (value < 0) shortage -= value;
  }
  QString text = QStringLiteral("共%1种商品，已盘%2种，未盘%3种")
                     .arg(m_lines.size())
                     .arg(counted)
                     .arg(m_lines.size() - counted);
  if (m_showCost) text += QStringLiteral("；盘盈%1元，盘亏%2元（按进价）").arg(Yuan(surplus), Yuan(shortage));
  m_totalsLabel->setText(text);
}

void StockTakeDialog::StartCount() {
  if (Refused(operators::Right::TakeStock)) return;
  const CountScope scope{ScopeKind(m_scopeKindBox->currentIndex()), m_scopeValueBox->currentText().trimmed()};
  // The qualified name is needed because the member StartCount hides the free function. Refresh
  // must follow before the message is built, as the number of goods is taken from the new m_lines.
  const QString problem = stocktake::StartCount(m_shop.db, scope, CounterNow());
  Refresh();
  Say(problem.isEmpty() ? QStringLiteral("提示：盘点已开始（%1），共%2种商品。")
                              .arg(ScopeText(scope))
                              .arg(m_lines.size())
                        : problem);
}

void StockTakeDialog::ScanBarcode() {
  const QString barcode = m_barcodeBox->text().trimmed();
  if (barcode.isEmpty()) return;
  if (!m_scanByPieceBox->isChecked()) {
    // The old quantity is selected so that the number typed next replaces it.
    m_quantityBox->setFocus();
    m_quantityBox->selectAll();
    return;
  }
  // Goods that go by weight have no single piece to add, so they are sent to the quantity box. A
  // barcode that is not on the sheet passes this test and is left for RecordCount to judge.
  if (const auto line = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                     [&](const CountLine &l) { return l.barcode == barcode; });
      line != m_lines.cend() && line->weighed) {
    Say(QStringLiteral("错误：“%1”按重量计，请输入称得的数量。").arg(line->name));
    m_quantityBox->setFocus();
    return;
  }
  // Quantities are in thousandths, so 1000 is one piece and three scans add 3000.
  Record(barcode, 1000, CountMode::Add);
  // Selected whether or not the count was recorded, so the next scan overwrites this barcode
  // instead of being appended to it.
  m_barcodeBox->selectAll();
}

void StockTakeDialog::RecordTypedCount() {
  const QString barcode = m_barcodeBox->text().trimmed();
  if (barcode.isEmpty()) {
    Say(QStringLiteral("错误：请先扫描或输入商品条码。"));
    m_barcodeBox->setFocus();
    return;
  }
  const auto line = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                 [&](const CountLine &l) { return l.barcode == barcode; });
  // The kind of goods decides which quantity texts are accepted. A barcode missing from the sheet
  // is checked as goods sold by the piece.
  const bool weighedGoods = line != m_lines.cend() && line->weighed;
  if (const QString problem = CheckQuantityText(m_quantityBox->text(), weighedGoods); !problem.isEmpty()) {
    Say(problem);
    m_quantityBox->setFocus();
    m_quantityBox->selectAll();
    return;
  }
  // The text is converted only after CheckQuantityText has passed it. Set replaces an earlier
  // count, so typing 5 and later 7 leaves 7, not 12. If recording fails, the typed quantity stays
  // in its box for another try.
  if (!Record(barcode, ReadQuantityThousandths(m_quantityBox->text()), CountMode::Set)) return;
  m_quantityBox->clear();
  m_barcodeBox->setFocus();
  m_barcodeBox->selectAll();
}

// Stores one count and then brings the window up to date from the line RecordCount hands back,
// which spares reading the whole sheet again at each scan.
bool StockTakeDialog::Record(const QString &barcode, qint64 quantity, CountMode mode) {
  if (Refused(operators::Right::CountStock)) return false;
  CountLine line;
  const QString problem = RecordCount(m_shop.db, barcode, quantity, mode, CounterNow(), &line);
  if (!problem.isEmpty()) {
    Say(problem);
    // The count was posted or cancelled elsewhere in the meantime, so the window has to change to
    // its state without a count.
    if (problem == NoOpenCountMessage) Refresh();
    return false;
  }
  for (CountLine &kept : m_lines) {
    // Matched by rowid and not by barcode, because several lines may share a barcode.
    if (kept.rowid == line.rowid) kept = line;
  }
  // One row can be redrawn in place only while all lines are shown. With the filter on, the line
  // just counted has to leave the table and the rows below it move up, so the sheet is rebuilt.
  if (const auto found = m_rowOfBarcode.constFind(barcode);
      found != m_rowOfBarcode.cend() && !m_uncountedOnlyBox->isChecked()) {
    ShowLine(*found, line);
    m_sheetTable->scrollToItem(m_sheetTable->item(*found, BarcodeColumn));
    m_sheetTable->selectRow(*found);
    ShowTotals();
  } else {
    ShowSheet();
  }
  Say(QStringLiteral("提示：%1 实盘%2，账面%3，差异%4。")
          .arg(line.name, weighed::QuantityText(*line.counted), weighed::QuantityText(line.bookAtCount),
               weighed::QuantityText(line.Difference())));
  return true;
}

void StockTakeDialog::ChooseImportFile() {
  if (Refused(operators::Right::TakeStock)) return;
  QFileDialog dialog(this, QStringLiteral("导入盘点机文件"));
  dialog.setObjectName(QStringLiteral("导入盘点机文件"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("CSV 文件 (*.csv *.txt)"), QStringLiteral("所有文件 (*)")});
  // The chooser may be closed without a file; nothing is read then.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ImportFile(dialog.selectedFiles().constFirst());
}

void StockTakeDialog::ImportFile(const QString &path) {
  // Checked here as well as in ChooseImportFile, because this method is public and can be called
  // with a path directly.
  if (Refused(operators::Right::TakeStock)) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Say(QStringLiteral("错误：无法读取文件“%1”：%2").arg(path, file.errorString()));
    return;
  }
  CountImport import;
  try {
    import = ReadCountImport(m_shop.db, file.readAll());
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
    return;
  }
  // With nothing to record, the problems found are shown at once and no question is asked.
  if (import.counts.isEmpty()) {
    Say(QStringLiteral("错误：文件中没有可记入的盘点数量。") + import.problems.join(QStringLiteral("；")));
    return;
  }
  if (!import.problems.isEmpty()) {
    // Nothing goes in until the owner has read what was left out.
    const auto answer = QMessageBox::question(
        this, QStringLiteral("导入盘点机文件"),
        QStringLiteral("以下%1行无法记入：\n%2\n\n是否记入其余%3行？")
            .arg(import.problems.size())
            .arg(import.problems.join(QLatin1Char('\n')))
            .arg(import.counts.size()));
    // Closing the question counts as a no; nothing has been written up to this point.
    if (answer != QMessageBox::Yes) {
      Say(QStringLiteral("提示：导入已取消，盘点数量未改变。"));
      return;
    }
  }
  // Set makes the file's quantities replace earlier counts of the same goods, so importing a file
  // a second time does not double them.
  const QString problem = RecordCounts(m_shop.db, import.counts, CountMode::Set, CounterNow());
  Refresh();
  Say(problem.isEmpty() ? QStringLiteral("提示：已从文件记入%1种商品的盘点数量%2。")
                              .arg(import.counts.size())
                              .arg(import.problems.isEmpty()
                                       ? QString()
                                       : QStringLiteral("，%1行未记入").arg(import.problems.size()))
                        : problem);
}

void StockTakeDialog::Post() {
  if (Refused(operators::Right::TakeStock)) return;
  // Read anew first, so that the number of uncounted goods in the question includes what other
  // tills have counted.
  Refresh();
  if (!m_count) {
    Say(NoOpenCountMessage);
    return;
  }
  const bool toZero = m_uncountedToZeroBox->isChecked();
  const qsizetype uncounted =
      std::count_if(m_lines.cbegin(), m_lines.cend(), [](const CountLine &l) { return !l.counted; });
  const QString uncountedText =
      uncounted == 0 ? QString()
      : toZero       ? QStringLiteral("%1种未盘商品的库存将清零。\n").arg(uncounted)
                     : QStringLiteral("%1种未盘商品保持原库存。\n").arg(uncounted);
  if (QMessageBox::question(this, QStringLiteral("盘点过账"),
                            uncountedText + QStringLiteral("过账后差异将写入库存，确定过账吗？")) !=
      QMessageBox::Yes) {
    return;
  }
  PostedCount posted;
  // PostCount reads the sheet again inside its transaction, so counts made while the question was
  // open are posted too. If the count was closed meanwhile, it answers with a refusal.
  const QString problem = PostCount(m_shop.db, toZero, m_session.OperatorName(), store::Now(), &posted);
  Refresh();
  if (!problem.isEmpty()) {
    Say(problem);
    return;
  }
  // The figures are used only here, after success, as PostCount leaves them unset otherwise. An
  // operator without sight of cost gets the number and the goods but no amounts.
  Say(m_showCost ? PostedText(posted)
                 : QStringLiteral("提示：盘点已过账，单号%1，共%2种商品。").arg(posted.number).arg(posted.lines));
}

void StockTakeDialog::Cancel() {
  if (Refused(operators::Right::TakeStock)) return;
  if (QMessageBox::question(this, QStringLiteral("取消盘点"),
                            QStringLiteral("取消后本次盘点的所有数量都将丢弃，库存不变。确定取消吗？")) !=
      QMessageBox::Yes) {
    return;
  }
  // Only the count in progress is dropped. Stock has not moved yet, since counting itself does not
  // change it; that happens in PostCount.
  const QString problem = CancelCount(m_shop.db);
  Refresh();
  Say(problem.isEmpty() ? QStringLiteral("提示：盘点已取消，库存未改变。") : problem);
}

}  // namespace stocktake
