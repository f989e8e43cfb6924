#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "imports/import_sheet.h"
#include "operators/session.h"
#include "store/barcode_library.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QThread;

namespace imports {

// "导入商品" on the goods page: the owner picks an .xlsx or .csv file, it is read on a worker
// thread, and the import window shows it. Failures to read say "错误：…" on the status bar and
// store nothing.
class ImportPanel : public QObject {
  Q_OBJECT
 public:
  // library: the barcode library that names goods without a name once it is loaded.
  ImportPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
              const store::BarcodeLibrary &library, QObject *parent = nullptr);
  ~ImportPanel() override;

  // importGoodsButton: the owner's right first, then the file dialog.
  void ChooseFile();
  // Reads the file on a worker and opens the import window on it; returns at once.
  void ImportFile(const QString &path);
  bool Reading() const { return m_reader != nullptr; }

 signals:
  // An import wrote goods: the goods list is to be read again.
  void GoodsImported();

 private:
  bool RefusedRights() const;
  void FinishReading();

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  const store::BarcodeLibrary &m_library;
  QThread *m_reader = nullptr;
  // Written by the reader, read once it has ended.
  std::optional<ImportSheet> m_sheet;
  QString m_readError;
};

}  // namespace imports
