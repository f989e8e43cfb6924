/*
 * Lets the owner match file columns to goods fields, try the import and then run it. A dry run
 * reads the sheet and plans the changes, and only a valid one for the columns still chosen opens
 * the way to the import, which reuses the rows it read. Both run on one worker thread at a time:
 * the worker fills the result members, the window's timer polls atomic counters, and a queued
 * finish method collects the results once the thread has ended. Changing a column, or finishing an
 * import, makes the dry run void. Cancelling merely raises a flag that the running work is given.
 */
#include "imports/import_dialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>

#include "operators/rights_panel.h"
#include "ui/controls.h"
#include "ui/list_view.h"

namespace imports {

namespace {

// The tab gets no title here, as ShowLists writes it with the count. The order of the calls fixes
// the tab indexes 0, 1 and 2 that ShowLists and FinishDryRun use.
ui::ListView *MakeList(QTabWidget *tabs, const QString &name, const QString &lastColumn) {
  auto *list = new ui::ListView(tabs);
  list->setObjectName(name);
  list->SetColumns({{QStringLiteral("行号"), 56},
                    {QStringLiteral("条码"), 130},
                    {QStringLiteral("商品名称"), 170},
                    {lastColumn, 500}});
  tabs->addTab(list, QString());
  return list;
}

void FillList(ui::ListView *list, const QList<ListedRow> &rows) {
  QList<QStringList> cells;
  cells.reserve(rows.size());
  for (const ListedRow &row : rows) {
    cells.append({QString::number(row.rowNumber), row.barcode, row.name, row.description});
  }
  list->Model()->SetRows(std::move(cells));
}

}  // namespace

// The widgets must all exist before the end of this constructor: ShowLists, UpdateButtons, Report
// and StartDryRun touch them without checking. The file label reads m_sheet because the parameter
// has been moved from by then.
ImportDialog::ImportDialog(store::Shop &shop, const operators::Session &session, QLabel *statusBar,
                           ImportSheet sheet, const ImportContext &context, QWidget *parent)
    : QDialog(parent),
      m_shop(shop),
      m_session(session),
      m_statusBar(statusBar),
      m_sheet(std::move(sheet)),
      m_context(context) {
  setObjectName(QStringLiteral("导入商品窗口"));
  setWindowTitle(QStringLiteral("导入商品"));
  resize(900, 640);
  m_fileLabel = ui::MakeLabel(
      this, QStringLiteral("导入文件标签"),
      QStringLiteral("文件：%1，标题行以下共%2行。请为每一列选择导入为哪一项（不需要的列选“不导入”）：")
          .arg(m_sheet.fileName)
          .arg(m_sheet.rows.size()),
      12, 8, 876, 24);
  m_previewTable = ui::Make<QTableWidget>(this, QStringLiteral("导入预览表"), 12, 34, 876, 214);
  BuildPreview();

  m_dryRunButton = ui::MakeButton<QPushButton>(this, QStringLiteral("试导入按钮"),
                                               QStringLiteral("试导入"), 12, 256, 100, 30);
  m_importButton = ui::MakeButton<QPushButton>(this, QStringLiteral("开始导入按钮"),
                                               QStringLiteral("开始导入"), 120, 256, 100, 30);
  m_cancelButton = ui::MakeButton<QPushButton>(this, QStringLiteral("取消导入按钮"),
                                               QStringLiteral("取消导入"), 228, 256, 100, 30);
  m_closeButton = ui::MakeButton<QPushButton>(this, QStringLiteral("导入关闭按钮"),
                                              QStringLiteral("关  闭"), 788, 256, 100, 30);
  for (QPushButton *button : {m_dryRunButton, m_importButton, m_cancelButton, m_closeButton}) {
    // Otherwise Enter in the dialog could press one of these buttons, and with it start an import.
    button->setAutoDefault(false);
  }
  m_progressBar = ui::Make<QProgressBar>(this, QStringLiteral("导入进度条"), 340, 260, 436, 22);
  // Progress is counted in thousandths of the rows, whatever the size of the file.
  m_progressBar->setRange(0, 1000);
  m_progressBar->setValue(0);
  m_messageLabel = ui::MakeLabel(this, QStringLiteral("导入提示"), QString(), 12, 292, 876, 40);
  m_messageLabel->setWordWrap(true);
  m_resultTabs = ui::Make<QTabWidget>(this, QStringLiteral("试导入结果"), 12, 336, 876, 292);
  m_addedList = MakeList(m_resultTabs, QStringLiteral("新增列表"), QStringLiteral("内容"));
  m_changedList = MakeList(m_resultTabs, QStringLiteral("修改列表"), QStringLiteral("改动（原 → 新）"));
  m_refusedList = MakeList(m_resultTabs, QStringLiteral("拒绝列表"), QStringLiteral("原因"));
  ShowLists({}, {}, {});

  connect(m_dryRunButton, &QPushButton::clicked, this, &ImportDialog::StartDryRun);
  connect(m_importButton, &QPushButton::clicked, this, &ImportDialog::StartImport);
  connect(m_cancelButton, &QPushButton::clicked, this, &ImportDialog::CancelImport);
  connect(m_closeButton, &QPushButton::clicked, this, &ImportDialog::reject);
  m_progressTimer.setInterval(100);
  connect(&m_progressTimer, &QTimer::timeout, this, &ImportDialog::ShowProgress);
  UpdateButtons();
  // The preview comes with its dry run: what the guessed columns would do is shown at once.
  if (Mapping().contains(Field::Barcode)) {
    StartDryRun();
  } else {
    Report(NoBarcodeColumnMessage);
  }
}

ImportDialog::~ImportDialog() {
  if (m_worker) {
    // Closed with the program: the batch being written ends whole, then the worker stops.
    m_cancel = true;
    // The worker uses members of this object, so they may not go before it has ended; its queued
    // finish call is dropped with the dialog.
    m_worker->wait();
    delete m_worker;
  }
}

// Table row 0 holds the field boxes, so row r of the sheet stands in table row r + 1.
void ImportDialog::BuildPreview() {
  const int columns = int(m_sheet.header.size());
  const int shownRows = qMin(PreviewRows, int(m_sheet.rows.size()));
  m_previewTable->setColumnCount(columns);
  m_previewTable->setRowCount(1 + shownRows);
  QStringList titles;
  for (int c = 0; c < columns; ++c) {
    titles.append(m_sheet.header[c].isEmpty() ? QStringLiteral("第%1列").arg(c + 1) : m_sheet.header[c]);
  }
  m_previewTable->setHorizontalHeaderLabels(titles);
  QStringList rowTitles = {QStringLiteral("导入为")};
  for (int r = 0; r < shownRows; ++r) rowTitles.append(QString::number(m_sheet.rowNumbers[r]));
  m_previewTable->setVerticalHeaderLabels(rowTitles);
  m_previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Columns chosen earlier for the same header win over a guess from the titles.
  QList<Field> mapping = RememberedMapping(m_shop, m_sheet.header);
  if (mapping.isEmpty()) mapping = GuessMapping(m_sheet.header);
  for (int c = 0; c < columns; ++c) {
    auto *box = new QComboBox(m_previewTable);
    box->setObjectName(QStringLiteral("列对应%1").arg(c + 1));
    // The field travels as the item's data, which Mapping and OnMappingChosen read back; the
    // position in the box is that of AllFields.
    for (const Field field : AllFields()) box->addItem(FieldTitle(field), int(field));
    box->setCurrentIndex(int(AllFields().indexOf(mapping.value(c, Field::None))));
    m_previewTable->setCellWidget(0, c, box);
    m_fieldBoxes.append(box);
    // Connected after the first choice is set: OnMappingChosen reports to a label that doesn't
    // exist yet at this point of the constructor.
    connect(box, &QComboBox::currentIndexChanged, this, [this, c] { OnMappingChosen(c); });
    m_previewTable->setColumnWidth(c, 110);
  }
  for (int r = 0; r < shownRows; ++r) {
    for (int c = 0; c < columns; ++c) {
      m_previewTable->setItem(r + 1, c, new QTableWidgetItem(m_sheet.rows[r].value(c)));
    }
  }
}

// Reads the boxes, so it belongs on the window's thread; the worker gets a copy.
QList<Field> ImportDialog::Mapping() const {
  QList<Field> mapping;
  for (const QComboBox *box : m_fieldBoxes) mapping.append(Field(box->currentData().toInt()));
  return mapping;
}

void ImportDialog::OnMappingChosen(int column) {
  // Each field fills from one column: choosing it here takes it from the column that had it.
  const QVariant chosen = m_fieldBoxes[column]->currentData();
  // Field::None may stand over many columns and takes nothing from the others.
  if (Field(chosen.toInt()) != Field::None) {
    for (int c = 0; c < m_fieldBoxes.size(); ++c) {
      if (c == column || m_fieldBoxes[c]->currentData() != chosen) continue;
      // Without the blocker, clearing the other box would call this method again for that column.
      const QSignalBlocker quiet(m_fieldBoxes[c]);
      // Relies on Field::None being the first entry of AllFields.
      m_fieldBoxes[c]->setCurrentIndex(0);
    }
  }
  // The lists described the old columns, so they are emptied along with the permission to import.
  m_dryRunValid = false;
  ShowLists({}, {}, {});
  Report(QStringLiteral("提示：列对应已改动，请点击“试导入”查看导入结果。"));
  UpdateButtons();
}

// The prefix "错误：" alone decides the red colour, so a message for an error has to begin with it.
void ImportDialog::Report(const QString &message) {
  m_lastMessage = message;
  m_messageLabel->setText(message);
  ui::SetTextColour(m_messageLabel, message.startsWith(QStringLiteral("错误："))
                                        ? QColor(220, 0, 0)
                                        : palette().color(QPalette::WindowText));
  m_statusBar->setText(message);
}

bool ImportDialog::RefusedRights() {
  // Importing changes goods and their prices: the owner's work.
  for (const operators::Right right :
       {operators::Right::ChangeMasterData, operators::Right::AdjustPrices}) {
    if (operators::RefusedWithout(m_session, right, m_statusBar)) {
      // The refusal is taken from the status bar's text, so that the window shows the same words.
      Report(m_statusBar->text());
      return true;
    }
  }
  return false;
}

// Starts work on a new thread and has done called on the window's thread afterwards. Callers make
// sure that no worker is running, since m_worker and the shared results serve one at a time. The
// counters, the cancel flag and the failure text are reset before the thread exists, so nothing of
// an earlier run shows through.
void ImportDialog::RunOnWorker(std::function<void(store::Database &)> work,
                               void (ImportDialog::*done)()) {
  m_cancel = false;
  m_done = 0;
  m_total = 0;
  m_workerFailure.clear();
  m_progressBar->setValue(0);
  // Read here and captured by value; the worker opens and closes its own database and leaves the
  // shop's alone.
  const QString location = m_shop.db.Path();
  m_worker = QThread::create([this, location, work = std::move(work)] {
    QString error;
    std::unique_ptr<store::Database> db = store::Database::OpenLocation(location, &error);
    if (!db) {
      m_workerFailure = error;
      return;
    }
    work(*db);
  });
  // finished is emitted from the worker thread; queued delivery brings done to the thread that
  // owns the widgets.
  connect(m_worker, &QThread::finished, this, done, Qt::QueuedConnection);
  // Comes after m_worker is set, because Busy looks at that pointer and the boxes have to be
  // locked during the run.
  UpdateButtons();
  m_progressTimer.start();
  m_worker->start();
}

void ImportDialog::StartDryRun() {
  if (Busy()) return;
  const QList<Field> mapping = Mapping();
  if (!mapping.contains(Field::Barcode)) {
    Report(NoBarcodeColumnMessage);
    return;
  }
  m_dryRunValid = false;
  m_importing = false;
  ShowLists({}, {}, {});
  Report(QStringLiteral("提示：正在试导入，请稍候……"));
  RunOnWorker(
      [this, mapping](store::Database &db) {
        // Kept with the result, so that StartImport can tell whether the boxes still say the same.
        m_plannedMapping = mapping;
        // No error text is needed: the barcode column was checked before the worker started.
        m_goods = ReadGoodsRows(m_sheet, mapping, nullptr);
        m_dryRun = PlanImport(db, m_goods, m_context, [this](int done, int total) {
          m_total = total;
          m_done = done;
        }, &m_cancel);
      },
      &ImportDialog::FinishDryRun);
}

void ImportDialog::StartImport() {
  if (Busy() || RefusedRights()) return;
  // The button is disabled in this state too, but the method is public and may be called without
  // it.
  if (!m_dryRunValid || m_plannedMapping != Mapping()) {
    Report(QStringLiteral("错误：请先试导入，核对将要新增、修改和拒绝的商品后再开始导入。"));
    return;
  }
  if (m_dryRun.added.isEmpty() && m_dryRun.changed.isEmpty()) {
    Report(DryRunMessage(m_dryRun));
    return;
  }
  // The next file with this header opens with these columns.
  RememberMapping(m_shop, m_sheet.header, m_plannedMapping);
  // Tells ShowProgress and CancelImport which wording to use.
  m_importing = true;
  Report(QStringLiteral("提示：正在导入，请稍候……"));
  RunOnWorker(
      [this](store::Database &db) {
        m_outcome = RunImport(db, m_goods, m_context, [this](int done, int total) {
          m_total = total;
          m_done = done;
        }, &m_cancel);
      },
      &ImportDialog::FinishImport);
}

void ImportDialog::CancelImport() {
  if (!Busy()) return;
  // Only a request: the window stays busy until the worker returns and its finish method has run.
  m_cancel = true;
  Report(m_importing ? QStringLiteral("提示：正在取消导入，当前这一批写完后停止……")
                     : QStringLiteral("提示：正在取消试导入……"));
}

// Esc and the title bar's close button come through here as well as the button, so none of them
// can close the window during a run.
void ImportDialog::reject() {
  if (Busy()) {
    Report(QStringLiteral("提示：正在导入，请先点击“取消导入”，等当前这一批写完。"));
    return;
  }
  QDialog::reject();
}

void ImportDialog::ShowProgress() {
  const int total = m_total;
  // The total is 0 until the first progress call, which would otherwise divide by zero.
  if (total <= 0) return;
  const int done = m_done;
  // Widened before multiplying, as int would overflow past about two million rows. 1250 of 5000
  // rows gives 250.
  m_progressBar->setValue(int(qint64(done) * 1000 / total));
  // Keeps the message of CancelImport from being overwritten at the next tick.
  if (m_cancel) return;
  Report((m_importing ? QStringLiteral("提示：正在导入：已写入%1/%2行……")
                      : QStringLiteral("提示：正在试导入：已核对%1/%2行……"))
             .arg(done)
             .arg(total));
}

void ImportDialog::FinishDryRun() {
  // finished comes shortly before the thread is really over, and a QThread may not be deleted
  // while running. After the wait the results can be read without a lock.
  m_worker->wait();
  delete m_worker;
  m_worker = nullptr;
  m_progressTimer.stop();
  // Asked first: when the connection failed the work never ran, and m_dryRun still holds an
  // earlier result.
  if (!m_workerFailure.isEmpty()) {
    Report(QStringLiteral("错误：无法连接数据库（%1），未导入任何内容。").arg(m_workerFailure));
  } else if (m_dryRun.cancelled) {
    Report(QStringLiteral("提示：试导入已取消。"));
  } else {
    m_progressBar->setValue(1000);
    // A cancelled or failed dry run leaves this false, so the import stays closed.
    m_dryRunValid = m_dryRun.error.isEmpty();
    if (m_dryRunValid) ShowLists(m_dryRun.added, m_dryRun.changed, m_dryRun.refused);
    Report(DryRunMessage(m_dryRun));
    // The list that needs the owner's eye first.
    if (m_dryRunValid) {
      // Refusals come first, then additions; with 0 added, 4 changed and 0 refused the changes tab
      // opens.
      m_resultTabs->setCurrentIndex(!m_dryRun.refused.isEmpty() ? 2 : m_dryRun.added.isEmpty() ? 1 : 0);
    }
  }
  UpdateButtons();
}

void ImportDialog::FinishImport() {
  m_worker->wait();
  delete m_worker;
  m_worker = nullptr;
  m_progressTimer.stop();
  m_importing = false;
  // The shop has changed: another import of this file needs a dry run of its own.
  m_dryRunValid = false;
  if (!m_workerFailure.isEmpty()) {
    Report(QStringLiteral("错误：无法连接数据库（%1），未导入任何内容。").arg(m_workerFailure));
  } else {
    // Stays true once set, even if a later import writes nothing; a cancelled import counts if
    // some rows were written.
    m_imported = m_imported || m_outcome.rowsWritten > 0;
    if (m_outcome.rowsTotal > 0) {
      // Shows the share really written, so the bar stops short of the end after a cancel.
      m_progressBar->setValue(int(qint64(m_outcome.rowsWritten) * 1000 / m_outcome.rowsTotal));
    }
    // Additions and changes are still those the dry run planned; the refusals are those of the
    // import itself.
    ShowLists(m_dryRun.added, m_dryRun.changed, m_outcome.refused);
    Report(OutcomeMessage(m_outcome));
  }
  UpdateButtons();
}

void ImportDialog::ShowLists(const QList<ListedRow> &added, const QList<ListedRow> &changed,
                             const QList<ListedRow> &refused) {
  FillList(m_addedList, added);
  FillList(m_changedList, changed);
  FillList(m_refusedList, refused);
  m_resultTabs->setTabText(0, QStringLiteral("新增（%1）").arg(added.size()));
  m_resultTabs->setTabText(1, QStringLiteral("修改（%1）").arg(changed.size()));
  m_resultTabs->setTabText(2, QStringLiteral("拒绝（%1）").arg(refused.size()));
}

void ImportDialog::UpdateButtons() {
  const bool busy = Busy();
  m_dryRunButton->setEnabled(!busy);
  // The test for busy stands first, so that m_dryRun is not read while the worker may be writing
  // it.
  m_importButton->setEnabled(!busy && m_dryRunValid &&
                             (!m_dryRun.added.isEmpty() || !m_dryRun.changed.isEmpty()));
  m_cancelButton->setEnabled(busy);
  m_closeButton->setEnabled(!busy);
  for (QComboBox *box : m_fieldBoxes) box->setEnabled(!busy);
}

}  // namespace imports
