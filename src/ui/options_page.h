#pragma once

#include <QCheckBox>
#include <QLineEdit>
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
  // Member prices in percent of the selling price per class, and points per whole yuan.
  QWidget *memberOptionsPanel = nullptr;
  QLineEdit *regularRateBox = nullptr;  // 普通会员
  QLineEdit *silverRateBox = nullptr;   // 银卡会员
  QLineEdit *goldRateBox = nullptr;     // 金卡会员
  QLineEdit *pointsPerYuanBox = nullptr;
  QPushButton *saveMemberOptionsButton = nullptr;
};

void BuildOptionsPage(QWidget *page, OptionsPage &p);

}  // namespace ui
