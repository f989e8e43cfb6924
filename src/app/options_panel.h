#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <optional>

#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace app {

// The options page (content page 8) and the barcode library load.
class OptionsPanel : public QObject {
  Q_OBJECT
 public:
  OptionsPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
               QObject *parent = nullptr);
  // A running load is waited for, so the worker never outlives the library it fills.
  ~OptionsPanel() override;

  // loadBarcodeLibraryBox: the one load of 商品基本信息2 on a worker thread with its own
  // connection. A load that fails says why and leaves the library not loaded, with the box
  // enabled again.
  void StartCatalogueLoad();
  // Imports a CSV file of barcodes into 商品基本信息2 on a worker thread with its own
  // connection, with progress on the page; the shop's settings right first. Returns at once;
  // LibraryImportFinished follows with the outcome on the status bar.
  void ImportLibraryCsv(const QString &path);
  bool ImportRunning() const { return m_importer != nullptr; }

  // Lists the daily backups in backupList, newest first (on entering the page).
  void ShowBackups();
  // saveTillNameButton: this machine's till name into its config.ini; the till settings right
  // first, and a name the cash-up could not tell apart is refused.
  void SaveTillName();
  // restoreBackupButton: after the user's confirmation, the chosen backup replaces the data; the
  // current data is kept aside first.
  void RestoreChosenBackup();

  const store::BarcodeLibrary &Library() const { return m_library; }
  // The goods form's fill-in: the library record of a barcode once the load has ended. A
  // barcode the loaded library lacks is looked for in the table when the table has grown
  // since (an import here or at another till).
  std::optional<store::LibraryRecord> LookUpLibraryBarcode(const QString &barcode) const;
  // For the goods form's barcode check: when the loaded library knows the barcode, each
  // given input (line edit or editable combo box; null to skip) that is still empty gets the
  // record's text. What the user already typed stays. False when the barcode is not known.
  bool FillEmptyInputsFromLibrary(const QString &barcode, QWidget *name, QWidget *unit,
                                  QWidget *packingSize, QWidget *maker) const;

 signals:
  void CatalogueLoaded();
  void LibraryImportFinished();
  // The data was replaced by a backup: what the pages show from it must be read again.
  void DataRestored();

 private:
  // Connects to the options page's controls, once that page is built.
  void Wire();
  // The page's controls for a handler that may be reached before the page was opened (a
  // test, a load started from elsewhere): the page is built first.
  ui::OptionsPage &Page();
  // The options page's settings and the barcode-library import are the owner's; the
  // refusal is said on the status bar.
  bool RefusedShopSettings() const;
  void ChooseLibraryCsv();
  void ShowLoadProgress();
  void FinishCatalogueLoad();
  void ShowImportProgress();
  void FinishLibraryImport();

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  store::BarcodeLibrary m_library;
  QThread *m_worker = nullptr;
  QString m_loadFailure;  // written by the worker, read once it has ended
  QTimer m_progressTimer;
  QThread *m_importer = nullptr;
  // Written by the importer, read by the page's timer and once the importer has ended.
  std::atomic<qint64> m_importWritten{0};
  std::atomic<qint64> m_importTotal{0};
  store::LibraryImportResult m_importResult;
  QTimer m_importTimer;
};

}  // namespace app
