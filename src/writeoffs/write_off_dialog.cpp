#include "writeoffs/write_off_dialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "stocktake/count_quantity.h"
#include "store/clock.h"
#include "store/exact_money.h"
#include "ui/controls.h"
#include "weighed/line_quantity.h"

namespace writeoffs {

namespace {

QTableWidgetItem *Cell(const QString &text) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

WriteOffDialog::WriteOffDialog(store::Shop &shop, const QString &operatorName, QLabel *statusBar,
                               QWidget *parent)
    : QDialog(parent), m_shop(shop), m_operatorName(operatorName), m_statusBar(statusBar) {
  setObjectName(QStringLiteral("报损窗口"));
  setWindowTitle(QStringLiteral("报损"));
  resize(720, 440);
  ui::MakeLabel(this, QStringLiteral("报损条码标题"), QStringLiteral("条码："), 12, 12, 44, 26);
  m_barcodeBox = ui::Make<QLineEdit>(this, QStringLiteral("报损条码框"), 56, 12, 150, 26);
  ui::MakeLabel(this, QStringLiteral("报损数量标题"), QStringLiteral("数量："), 214, 12, 44, 26);
  m_quantityBox = ui::Make<QLineEdit>(this, QStringLiteral("报损数量框"), 258, 12, 70, 26);
  ui::MakeLabel(this, QStringLiteral("报损原因标题"), QStringLiteral("原因："), 336, 12, 44, 26);
  m_reasonBox = ui::Make<QComboBox>(this, QStringLiteral("报损原因框"), 380, 12, 80, 26);
  m_reasonBox->addItems(WriteOffReasons());
  ui::MakeLabel(this, QStringLiteral("报损备注标题"), QStringLiteral("备注："), 468, 12, 44, 26);
  m_noteBox = ui::Make<QLineEdit>(this, QStringLiteral("报损备注框"), 512, 12, 120, 26);
  m_addButton = ui::MakeButton<QPushButton>(this, QStringLiteral("报损添加按钮"),
                                            QStringLiteral("添  加"), 640, 11, 68, 28);
  m_linesTable = ui::Make<QTableWidget>(this, QStringLiteral("报损明细表"), 12, 48, 696, 290);
  m_linesTable->setColumnCount(5);
  m_linesTable->setHorizontalHeaderLabels({QStringLiteral("条码"), QStringLiteral("商品名称"),
                                           QStringLiteral("数量"), QStringLiteral("原因"),
                                           QStringLiteral("备注")});
  const QList<int> widths = {140, 220, 90, 80};
  for (int c = 0; c < widths.size(); ++c) m_linesTable->setColumnWidth(c, widths[c]);
  m_linesTable->verticalHeader()->setVisible(false);
  m_linesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_linesTable->horizontalHeader()->setStretchLastSection(true);
  m_removeButton = ui::MakeButton<QPushButton>(this, QStringLiteral("报损删除按钮"),
                                               QStringLiteral("删除选中行"), 12, 346, 100, 30);
  m_confirmButton = ui::MakeButton<QPushButton>(this, QStringLiteral("确认报损按钮"),
                                                QStringLiteral("确认报损"), 508, 346, 100, 30);
  auto *closeButton = ui::MakeButton<QPushButton>(this, QStringLiteral("关闭报损按钮"),
                                                  QStringLiteral("关  闭"), 616, 346, 92, 30);
  m_messageLabel = ui::MakeLabel(this, QStringLiteral("报损提示标签"), QString(), 12, 384, 696, 44);
  m_messageLabel->setWordWrap(true);

  connect(m_barcodeBox, &QLineEdit::returnPressed, this, [this] { m_quantityBox->setFocus(); });
  connect(m_quantityBox, &QLineEdit::returnPressed, this, &WriteOffDialog::AddLine);
  connect(m_addButton, &QPushButton::clicked, this, &WriteOffDialog::AddLine);
  connect(m_removeButton, &QPushButton::clicked, this, &WriteOffDialog::RemoveLine);
  connect(m_confirmButton, &QPushButton::clicked, this, &WriteOffDialog::Confirm);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  // Enter belongs to the scanner: it must never press a button of the window.
  for (QPushButton *button : findChildren<QPushButton *>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  ShowLines();
}

QString WriteOffDialog::Message() const { return m_messageLabel->text(); }

void WriteOffDialog::Say(const QString &message) {
  m_messageLabel->setText(message);
  if (m_statusBar != nullptr) m_statusBar->setText(message);
}

void WriteOffDialog::AddLine() {
  const WriteOffLine line{m_barcodeBox->text().trimmed(), m_quantityBox->text().trimmed(),
                          m_reasonBox->currentText(), m_noteBox->text().trimmed()};
  QString problem;
  try {
    problem = CheckWriteOffLine(m_shop.db, line);
  } catch (const store::DbError &e) {
    problem = QStringLiteral("错误：") + e.message();
  }
  if (!problem.isEmpty()) {
    Say(problem);
    return;
  }
  m_lines.append(line);
  ShowLines();
  Say(QString());
  m_barcodeBox->clear();
  m_quantityBox->clear();
  m_noteBox->clear();
  m_barcodeBox->setFocus();
}

void WriteOffDialog::RemoveLine() {
  const int row = m_linesTable->currentRow();
  if (row < 0 || row >= m_lines.size()) return;
  m_lines.removeAt(row);
  ShowLines();
}

void WriteOffDialog::ShowLines() {
  m_linesTable->setRowCount(int(m_lines.size()));
  for (int r = 0; r < m_lines.size(); ++r) {
    const WriteOffLine &line = m_lines[r];
    const QString name = m_shop.db.Scalar(
        QStringLiteral("SELECT \"商品名称\" FROM \"库存表\" WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1"),
        {line.barcode});
    m_linesTable->setItem(r, 0, Cell(line.barcode));
    m_linesTable->setItem(r, 1, Cell(name));
    m_linesTable->setItem(r, 2, Cell(line.quantity));
    m_linesTable->setItem(r, 3, Cell(line.reason));
    m_linesTable->setItem(r, 4, Cell(line.note));
  }
  m_confirmButton->setEnabled(!m_lines.isEmpty());
}

void WriteOffDialog::Confirm() {
  const QString problem = StoreWriteOff(m_shop.db, m_lines, m_operatorName, store::Now(), &m_stored);
  if (!problem.isEmpty()) {
    Say(problem);
    return;
  }
  Say(StoredText(m_stored));
  accept();
}

}  // namespace writeoffs
