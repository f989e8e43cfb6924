/*
 * Takes a goods file from the button to the import window: rights check, file choice, reading on a
 * worker thread, then the modal dialog on the result. A non-null m_reader marks a read in progress
 * and blocks a second one. The worker writes m_sheet and m_readError, so the panel touches them
 * only before the start and after the wait.
 */
#include "imports/import_panel.h"

#include <QFileDialog>
#include <QPushButton>
#include <QThread>

#include "imports/import_dialog.h"
#include "operators/rights_panel.h"

namespace imports {

ImportPanel::ImportPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                         const store::BarcodeLibrary &library, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session), m_library(library) {
  connect(m_form.goods.importGoodsButton, &QPushButton::clicked, this, &ImportPanel::ChooseFile);
}

ImportPanel::~ImportPanel() {
  // The worker writes into this object's members, so it has to end before they are destroyed.
  if (m_reader) {
    m_reader->wait();
    delete m_reader;
  }
}

bool ImportPanel::RefusedRights() const {
  // Importing changes goods and their prices: the owner's work.
  return operators::RefusedWithout(m_session, operators::Right::ChangeMasterData, m_form.statusBar) ||
         operators::RefusedWithout(m_session, operators::Right::AdjustPrices, m_form.statusBar);
}

void ImportPanel::ChooseFile() {
  if (RefusedRights() || m_reader) return;
  QFileDialog dialog(m_form.goods.page->window(), QStringLiteral("导入商品"));
  dialog.setObjectName(QStringLiteral("导入商品文件"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("表格文件 (*.xlsx *.csv *.txt)"), QStringLiteral("所有文件 (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ImportFile(dialog.selectedFiles().constFirst());
}

void ImportPanel::ImportFile(const QString &path) {
  // Checked again because callers can come here without ChooseFile, and the file dialog runs an
  // event loop in which a read may have begun.
  if (RefusedRights() || m_reader) return;
  m_form.goods.importGoodsButton->setEnabled(false);
  m_form.statusBar->setText(QStringLiteral("提示：正在读取文件，请稍候……"));
  m_sheet.reset();
  m_readError.clear();
  // A large workbook takes a few seconds to unpack and read: the window keeps painting.
  m_reader = QThread::create([this, path] { m_sheet = ReadImportSheet(path, &m_readError); });
  // The signal is emitted from the worker; queuing runs FinishReading on the panel's thread, where
  // widgets may be used.
  connect(m_reader, &QThread::finished, this, &ImportPanel::FinishReading, Qt::QueuedConnection);
  m_reader->start();
}

void ImportPanel::FinishReading() {
  // The signal comes shortly before the thread has really ended, and deleting a running QThread
  // aborts the program.
  m_reader->wait();
  delete m_reader;
  m_reader = nullptr;
  m_form.goods.importGoodsButton->setEnabled(true);
  if (!m_sheet) {
    m_form.statusBar->setText(m_readError);
    return;
  }
  ImportContext context;
  context.library = &m_library;
  context.operatorName = m_session.OperatorName();
  context.tillId = m_shop.tillId;
  ImportDialog dialog(m_shop, m_session, m_form.statusBar, std::move(*m_sheet), context,
                      m_form.window);
  // The optional still holds the moved-from sheet, so it is emptied by hand.
  m_sheet.reset();
  dialog.exec();
  const QString message = dialog.LastMessage();
  if (dialog.Imported()) emit GoodsImported();
  // Set after the signal, so a directly connected slot that writes to the status bar does not
  // replace the import's message.
  m_form.statusBar->setText(message);
}

}  // namespace imports
