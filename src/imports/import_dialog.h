#pragma once

#include <QDialog>
#include <QList>
#include <QTimer>
#include <atomic>

#include "imports/goods_import.h"
#include "imports/import_fields.h"
#include "imports/import_sheet.h"
#include "operators/session.h"
#include "store/shop.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;

namespace ui {
class ListView;
}

namespace imports {

// The goods import window (导入商品窗口): the file's first rows with a field chosen for each
// column, the dry run's lists of what will be added, changed and refused, and the import with
// its progress bar and cancel. The dry run and the import run on a worker thread with a
// connection of their own, so the window and the counter keep working.
class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  ImportDialog(store::Shop &shop, const operators::Session &session, QLabel *statusBar,
               ImportSheet sheet, const ImportContext &context, QWidget *parent = nullptr);
  ~ImportDialog() override;

  // Rows of the file shown in the preview.
  static constexpr int PreviewRows = 20;

  QList<Field> Mapping() const;
  // A dry run or an import is running on the worker.
  bool Busy() const { return m_worker != nullptr; }
  // Whether an import wrote (some of) the file.
  bool Imported() const { return m_imported; }
  // The last message shown, for the main window's status bar.
  QString LastMessage() const { return m_lastMessage; }

  // "试导入": lists what the import would do, with the mapping as chosen.
  void StartDryRun();
  // "开始导入": after a dry run of this mapping, the owner's import in batches.
  void StartImport();
  // "取消导入": the batch being written ends whole, nothing after it is written.
  void CancelImport();
  // Closes the window, except while the worker runs: a cancel ends that first.
  void reject() override;

 private:
  void BuildPreview();
  void OnMappingChosen(int column);
  void Report(const QString &message);
  void ShowProgress();
  void FinishDryRun();
  void FinishImport();
  void ShowLists(const QList<ListedRow> &added, const QList<ListedRow> &changed,
                 const QList<ListedRow> &refused);
  void UpdateButtons();
  bool RefusedRights();
  void RunOnWorker(std::function<void(store::Database &)> work, void (ImportDialog::*done)());

  store::Shop &m_shop;
  const operators::Session &m_session;
  QLabel *m_statusBar;
  ImportSheet m_sheet;
  ImportContext m_context;

  QLabel *m_fileLabel;
  QTableWidget *m_previewTable;
  QList<QComboBox *> m_fieldBoxes;
  QPushButton *m_dryRunButton;
  QPushButton *m_importButton;
  QPushButton *m_cancelButton;
  QPushButton *m_closeButton;
  QProgressBar *m_progressBar;
  QLabel *m_messageLabel;
  QTabWidget *m_resultTabs;
  ui::ListView *m_addedList;
  ui::ListView *m_changedList;
  ui::ListView *m_refusedList;

  QThread *m_worker = nullptr;
  QTimer m_progressTimer;
  std::atomic<int> m_done{0};
  std::atomic<int> m_total{0};
  std::atomic<bool> m_cancel{false};
  QString m_workerFailure;  // the worker's connection could not be opened
  // Written by the worker, read once it has ended.
  SheetGoods m_goods;
  QList<Field> m_plannedMapping;
  DryRun m_dryRun;
  ImportOutcome m_outcome;
  bool m_dryRunValid = false;
  bool m_importing = false;
  bool m_imported = false;
  QString m_lastMessage;
};

}  // namespace imports
