/*
 * Runs the shop's options page: the hide-empty-stock setting, the till name, restoring a backup,
 * and two long jobs on the barcode library. Nothing is connected until the page is built, and then
 * Wire sets the controls from stored values and attaches the handlers. The load and the import
 * take the same path: the start method resets the shared members and starts a thread, a timer
 * shows progress from the UI thread, and a queued finish handler joins the thread, deletes it and
 * reports. The worker's failure text or result may be read only after that join. Handlers that
 * need an operator right check it before they change anything.
 */
#include "app/options_panel.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include "store/backup.h"
#include "operators/rights_panel.h"
#include "store/server_backup.h"

#include "store/barcode_library_import.h"
#include "store/separators.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace app {

namespace {
// This text is the key the setting is stored under, so rewording it would make a stored choice
// unreadable.
const QString EmptyStockKey = QStringLiteral("是否显示空库存");
}

// Keeps references to the form, shop and session, so all three must outlive the panel. The timers
// are only set up here; each job starts its own and its finish handler stops it.
OptionsPanel::OptionsPanel(ui::MainForm &form, store::Shop &shop,
                           const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  m_progressTimer.setInterval(100);
  m_importTimer.setInterval(100);
  connect(&m_importTimer, &QTimer::timeout, this, &OptionsPanel::ShowImportProgress);
  connect(&m_progressTimer, &QTimer::timeout, this, &OptionsPanel::ShowLoadProgress);
  // The barcode library serves the goods form from the start; the page's controls are wired
  // once the page has been built.
  ui::WhenBuilt(m_form.lazyPages, ui::OptionsPageIndex, [this] { Wire(); });
}

void OptionsPanel::Wire() {
  ui::OptionsPage &p = m_form.options;
  // The box shows what was stored, so the next click stores what the user sees.
  p.hideEmptyStockBox->setChecked(m_shop.ReadConfig(store::OptionSection, EmptyStockKey) ==
                                  store::TrueText);
  // Uses clicked because setChecked does not emit it: putting the box back below does not run this
  // handler a second time.
  connect(p.hideEmptyStockBox, &QCheckBox::clicked, this, [this](bool checked) {
    // A refused click leaves the box showing what is stored.
    if (RefusedShopSettings()) {
      // The argument is the state after the click, so its opposite is the state before it: a
      // ticked box that was clicked arrives as false and is ticked again.
      m_form.options.hideEmptyStockBox->setChecked(!checked);
      return;
    }
    m_shop.WriteConfig(store::OptionSection, EmptyStockKey,
                       checked ? store::TrueText : store::FalseText);
  });
  connect(p.loadBarcodeLibraryBox, &QCheckBox::clicked, this, &OptionsPanel::StartCatalogueLoad);
  connect(p.importLibraryButton, &QPushButton::clicked, this, &OptionsPanel::ChooseLibraryCsv);
  connect(p.restoreBackupButton, &QPushButton::clicked, this, &OptionsPanel::RestoreChosenBackup);
  // QLineEdit applies the limit to setText too, so a stored name longer than this would be shown
  // cut.
  p.tillNameBox->setMaxLength(store::LongestTillName);
  p.tillNameBox->setText(store::ReadTillName(m_shop));
  connect(p.saveTillNameButton, &QPushButton::clicked, this, &OptionsPanel::SaveTillName);
  connect(p.tillNameBox, &QLineEdit::returnPressed, this, &OptionsPanel::SaveTillName);
}

// The body runs before the members are destroyed, so the library and results a worker writes to
// still exist while it is waited for. This blocks the calling thread until both jobs end.
OptionsPanel::~OptionsPanel() {
  // Also set when the thread has ended but its queued finish handler has not run yet. That handler
  // will not run once the panel is gone, so the thread is deleted here.
  if (m_worker) {
    m_worker->wait();
    delete m_worker;
  }
  // An import under way ends whole or not at all; the window waits for it rather than
  // leave a thread writing after the program has gone.
  if (m_importer) {
    m_importer->wait();
    delete m_importer;
  }
}

namespace {
// "data1-20261213.mdb" (or .dump) reads as the day it was taken.
QString BackupCaption(const QString &file) {
  // Anchored only at the end, so a directory in front of the name does not matter. The digits are
  // not checked to be a real date.
  static const QRegularExpression day(
      QStringLiteral("data1-(\\d{4})(\\d{2})(\\d{2})\\.(mdb|dump)$"));
  const QRegularExpressionMatch m = day.match(file);
  if (!m.hasMatch()) return QFileInfo(file).fileName();
  // For data1-20261213.mdb the captures are 2026, 12 and 13, giving 2026年12月13日的备份.
  return QStringLiteral("%1年%2月%3日的备份").arg(m.captured(1), m.captured(2), m.captured(3));
}

// The 30 is plain text here and again in the server note; if the number of copies kept changes,
// both texts must follow.
const QString FileBackupNote =
    QStringLiteral("数据备份：每天第一次保存数据前自动备份一次，保留最近30份。");

// On a server the note says who takes the daily copy. The restore is left to the server's
// owner: other tills keep selling into the same data, and replacing it under them from one
// till would lose their sales.
QString ServerBackupNote(const QString &program, const QString &directory) {
  const QString restore = QStringLiteral(
      "恢复：数据由各收银台共用，不能在收银台上恢复；需要时请管理员先关闭所有收银台，再用 "
      "pg_restore --clean -d 数据库 备份文件 恢复。");
  if (program.isEmpty()) {
    return QStringLiteral("每日备份：数据在服务器上，本机没有安装 pg_dump，由服务器管理员负责备份。") +
           restore;
  }
  return QStringLiteral("每日备份：每天第一次保存数据前，由本机用 pg_dump 把服务器上的数据备份到 "
                        "%1，保留最近30份。")
             .arg(QDir::toNativeSeparators(directory)) +
         restore;
}
}  // namespace

// With no lazyPages the page is taken as already built.
ui::OptionsPage &OptionsPanel::Page() {
  if (m_form.lazyPages != nullptr) m_form.lazyPages->Ensure(ui::OptionsPageIndex);
  return m_form.options;
}

// The database engine decides three things here: the note, the extension of the files listed, and
// whether a restore is offered at all.
void OptionsPanel::ShowBackups() {
  ui::OptionsPage &p = Page();
  const bool onServer = m_shop.db.Kind() == store::Database::Engine::Postgres;
  p.backupNote->setText(onServer ? ServerBackupNote(store::FindPgDump(),
                                                    store::BackupDirectory(m_shop.runDirectory))
                                 : FileBackupNote);
  QComboBox *list = p.backupList;
  list->clear();
  for (const QString &file :
       store::BackupFiles(m_shop.runDirectory, onServer ? store::ServerBackupExtension
                                                        : store::FileBackupExtension)) {
    // The caption is only for reading; the file itself travels as the item's data, which
    // RestoreChosenBackup reads back.
    list->addItem(BackupCaption(file), file);
  }
  // On a server the backups are still listed, but the button stays off.
  p.restoreBackupButton->setEnabled(!onServer && list->count() > 0);
}

// Without the right, the box goes back to the stored name. After a bad name or a failed write the
// typed text stays, so the user can correct it or try again.
void OptionsPanel::SaveTillName() {
  QLineEdit *box = Page().tillNameBox;
  if (operators::RefusedWithout(m_session, operators::Right::ChangeTillSettings,
                                m_form.statusBar)) {
    box->setText(store::ReadTillName(m_shop));
    return;
  }
  if (const QString problem = store::TillNameProblem(box->text()); !problem.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：") + problem);
    return;
  }
  if (!store::WriteTillName(m_shop, box->text())) {
    m_form.statusBar->setText(QStringLiteral("错误：config.ini无法写入，收银台名称未保存。"));
    return;
  }
  // Reads the name back, so the box and the message show what is stored rather than what was
  // typed.
  box->setText(store::ReadTillName(m_shop));
  m_form.statusBar->setText(
      QStringLiteral("提示：本机收银台名称已保存为“%1”，此后的单据都记在这个收银台下。")
          .arg(box->text()));
}

void OptionsPanel::RestoreChosenBackup() {
  if (operators::RefusedWithout(m_session, operators::Right::RestoreBackup, m_form.statusBar)) {
    return;
  }
  QComboBox *list = Page().backupList;
  // An empty list has no current data, which converts to an empty string and ends in the message
  // below.
  const QString backup = list->currentData().toString();
  if (backup.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：没有可以恢复的备份。"));
    return;
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("恢复备份"),
                  QStringLiteral("确定用%1恢复数据吗？\n\n恢复后，该备份之后保存的销售、进货等数据"
                                 "都不再显示。当前数据会先另存一份，放在程序目录中。")
                      .arg(list->currentText()),
                  QMessageBox::Yes | QMessageBox::No, m_form.options.page);
  box.setObjectName(QStringLiteral("恢复备份确认"));
  // Pressing Enter straight away therefore answers No, and any answer but Yes leaves the data
  // alone.
  box.setDefaultButton(QMessageBox::No);
  if (box.exec() != QMessageBox::Yes) return;
  QString keptAside;
  const QString reason =
      store::RestoreBackupInPlace(m_shop.db, m_shop.runDirectory, backup, &keptAside);
  // An empty reason means success; only then is keptAside used and DataRestored emitted.
  if (!reason.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：恢复备份失败，数据未改动。") + reason);
    return;
  }
  m_form.statusBar->setText(QStringLiteral("已用%1恢复数据，原数据另存为 %2。")
                                .arg(list->currentText(), QFileInfo(keptAside).fileName()));
  emit DataRestored();
}

void OptionsPanel::StartCatalogueLoad() {
  ui::OptionsPage &p = Page();
  p.loadBarcodeLibraryBox->setEnabled(false);
  // When BeginLoad declines, no thread is started and the box stays disabled.
  if (!m_library.BeginLoad()) return;
  // Copied on the UI thread, so the worker does not have to reach into m_shop.
  const QString path = m_shop.db.Path();
  // An empty text means success at the end, so one left from an earlier try would make this load
  // look failed.
  m_loadFailure.clear();
  m_worker = QThread::create(
      [this, path] { m_loadFailure = store::CatalogueLoad(path, m_library); });
  // finished comes from the worker; the queued connection brings it to the UI thread.
  connect(m_worker, &QThread::finished, this, &OptionsPanel::FinishCatalogueLoad,
          Qt::QueuedConnection);
  m_form.statusBar->setText(QStringLiteral(
      "提示：正在载入百万条码库，这大约需要几十秒至两三分钟（具体视CPU运算速度决定），"
      "在此期间请勿操作电脑，以免出现数据混乱。"));
  // A range of 0 to 0 makes Qt show a busy bar, which stays until ShowLoadProgress knows a total.
  p.libraryProgressBar->setRange(0, 0);
  p.libraryProgressBar->setVisible(true);
  m_progressTimer.start();
  m_worker->start();
}

void OptionsPanel::ShowLoadProgress() {
  QProgressBar *bar = m_form.options.libraryProgressBar;
  const qint64 total = m_library.Total();
  // Until the total is known the busy bar stays, and the division below is never by zero.
  if (total <= 0) return;
  bar->setRange(0, 1000);
  // The bar counts in thousandths: 250000 of 1000000 records sets it to 250.
  bar->setValue(int(m_library.Progress() * 1000 / total));
}

void OptionsPanel::FinishCatalogueLoad() {
  // The worker has ended: its failure text is ours to read, and a retry needs a new worker.
  m_worker->wait();
  // finished is emitted shortly before the thread really stops, and deleting a running QThread
  // aborts the program, so the wait must come first.
  delete m_worker;
  m_worker = nullptr;
  m_progressTimer.stop();
  ui::OptionsPage &p = m_form.options;
  p.libraryProgressBar->setVisible(false);
  // Unticking the box from code does not emit clicked, so it starts no new load. After a success
  // the box stays ticked and disabled.
  if (!m_loadFailure.isEmpty()) {
    // Nothing was kept, so the box is offered again for another try.
    p.loadBarcodeLibraryBox->setChecked(false);
    p.loadBarcodeLibraryBox->setEnabled(true);
    m_form.statusBar->setText(
        QStringLiteral("错误：百万条码库载入失败（%1），条码库未载入，可以稍后重新勾选再试。")
            .arg(m_loadFailure));
    return;
  }
  m_form.statusBar->setText(
      QStringLiteral("提示：百万条码库载入完成，您现在可以正常使用查找功能了。"));
  emit CatalogueLoaded();
}

// A database error is turned into "not found", so callers have a single empty case to handle.
std::optional<store::LibraryRecord> OptionsPanel::LookUpLibraryBarcode(const QString &barcode) const {
  try {
    return store::LibraryLookup(m_library, m_shop.db).Find(barcode);
  } catch (const store::DbError &) {
    // The form is filled by hand then, as for any barcode the library does not know.
    return std::nullopt;
  }
}

bool OptionsPanel::FillEmptyInputsFromLibrary(const QString &barcode, QWidget *name,
                                              QWidget *unit, QWidget *packingSize,
                                              QWidget *maker) const {
  const std::optional<store::LibraryRecord> record = LookUpLibraryBarcode(barcode);
  if (!record) return false;
  // qobject_cast gives null for a null input or another kind of widget, so both are skipped. A
  // field holding only spaces counts as filled.
  const auto fill = [](QWidget *input, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(input)) {
      if (line->text().isEmpty()) line->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(input)) {
      if (combo->currentText().isEmpty()) combo->setEditText(text);
    }
  };
  fill(name, record->name);
  fill(unit, record->unit);
  fill(packingSize, record->packingSize);
  fill(maker, record->maker);
  // True means the barcode is known, even when every input already had text and nothing was
  // filled.
  return true;
}

bool OptionsPanel::RefusedShopSettings() const {
  return operators::RefusedWithout(m_session, operators::Right::ChangeShopSettings,
                                   m_form.statusBar);
}

void OptionsPanel::ChooseLibraryCsv() {
  if (RefusedShopSettings()) return;
  QFileDialog dialog(m_form.options.page->window(), QStringLiteral("导入条码库"));
  dialog.setObjectName(QStringLiteral("导入条码库"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("CSV 文件 (*.csv *.txt)"), QStringLiteral("所有文件 (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ImportLibraryCsv(dialog.selectedFiles().constFirst());
}

void OptionsPanel::ImportLibraryCsv(const QString &path) {
  // Checked here as well as before the file dialog, because this method is public and can be
  // called with a path directly.
  if (RefusedShopSettings()) return;
  if (m_importer) return;  // the button is off while one runs
  ui::OptionsPage &p = Page();
  QProgressBar *bar = p.libraryProgressBar;
  p.importLibraryButton->setEnabled(false);
  bar->setRange(0, 1000);
  bar->setValue(0);
  bar->setVisible(true);
  m_form.statusBar->setText(QStringLiteral("提示：正在导入条码库，请稍候……"));
  // On a worker with its own connection, in short transactions: the counter keeps selling,
  // here and at every other till, while a large library goes in.
  const QString location = m_shop.db.Path();
  // Reset before the thread exists, so a timer tick cannot show the last import's figures; a total
  // of 0 makes ShowImportProgress do nothing.
  m_importWritten = 0;
  m_importTotal = 0;
  m_importResult = {};
  m_importer = QThread::create([this, location, path] {
    QString error;
    // Opened inside the worker and closed when the lambda returns, which is before finished is
    // emitted.
    std::unique_ptr<store::Database> db = store::Database::OpenLocation(location, &error);
    if (!db) {
      m_importResult.error = QStringLiteral("错误：条码库导入失败，条码库未改动（%1）。").arg(error);
      return;
    }
    m_importResult = store::ImportBarcodeCsv(*db, path, [this](qint64 written, qint64 total) {
      // The timer may tick between these two stores. It then pairs the new total with the previous
      // count, at first 0, which is harmless for a progress display.
      m_importTotal = total;
      m_importWritten = written;
    });
  });
  connect(m_importer, &QThread::finished, this, &OptionsPanel::FinishLibraryImport,
          Qt::QueuedConnection);
  m_importTimer.start();
  m_importer->start();
}

void OptionsPanel::ShowImportProgress() {
  // Each counter is read once, so the bar and the text show the same figures.
  const qint64 total = m_importTotal;
  if (total <= 0) return;
  const qint64 written = m_importWritten;
  // Multiplied first, as integer division would otherwise give 0 until the end: 1500 of 6000 gives
  // 250. In 64 bits, 3000000 * 1000 does not overflow.
  m_form.options.libraryProgressBar->setValue(int(written * 1000 / total));
  m_form.statusBar->setText(QStringLiteral("提示：正在导入条码库，已写入%1/%2条……")
                                .arg(store::IntegerText(int(written)), store::IntegerText(int(total))));
}

void OptionsPanel::FinishLibraryImport() {
  // The worker has ended: its result is ours to read.
  m_importer->wait();
  delete m_importer;
  // From here ImportRunning is false, so a listener to LibraryImportFinished may start another
  // import.
  m_importer = nullptr;
  m_importTimer.stop();
  ui::OptionsPage &p = m_form.options;
  p.libraryProgressBar->setVisible(false);
  p.importLibraryButton->setEnabled(true);
  // The error is already a whole message for the user, so it is shown without a prefix.
  if (!m_importResult.error.isEmpty()) {
    m_form.statusBar->setText(m_importResult.error);
  } else {
    m_form.statusBar->setText(QStringLiteral("提示：条码库导入完成，共导入%1条记录。")
                                  .arg(QString::number(m_importResult.imported)));
  }
  // Emitted after a failure too, unlike CatalogueLoaded, which follows only a successful load.
  emit LibraryImportFinished();
}

}  // namespace app
