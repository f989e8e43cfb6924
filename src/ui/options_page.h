#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace ui {

// Content page 8: the option check boxes, and the barcode library's import and progress.
struct OptionsPage {
  QWidget *page = nullptr;
  QWidget *optionsPanel = nullptr;
  QCheckBox *hideEmptyStockBox = nullptr;      // in the current stock list
  QCheckBox *loadBarcodeLibraryBox = nullptr;  // the million-barcode library
  QCheckBox *sellWithoutStockBox = nullptr;
  QPushButton *importLibraryButton = nullptr;  // a CSV file into the barcode library
  QProgressBar *libraryProgressBar = nullptr;  // shown while the library loads or imports
  // The daily backups of data1.mdb, newest first, and the restore of the chosen one.
  QWidget *backupPanel = nullptr;
  QComboBox *backupList = nullptr;
  QPushButton *restoreBackupButton = nullptr;
};

void BuildOptionsPage(QWidget *page, OptionsPage &p);

}  // namespace ui
