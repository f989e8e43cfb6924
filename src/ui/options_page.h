#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
  // The daily backups, newest first, and the restore of the chosen one; the note says how and
  // where the backups are taken, and how they are restored.
  QWidget *backupPanel = nullptr;
  QLabel *backupNote = nullptr;
  QComboBox *backupList = nullptr;
  QPushButton *restoreBackupButton = nullptr;
};

void BuildOptionsPage(QWidget *page, OptionsPage &p);

}  // namespace ui
