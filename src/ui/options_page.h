#pragma once

#include <QCheckBox>
#include <QLineEdit>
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
  // Opens the scale settings: the shop's label barcodes and this till's counter scale.
  QPushButton *scaleSettingsButton = nullptr;
  // Member prices in percent of the selling price per class, and points per whole yuan.
  QWidget *memberOptionsPanel = nullptr;
  QLineEdit *regularRateBox = nullptr;  // 普通会员
  QLineEdit *silverRateBox = nullptr;   // 银卡会员
  QLineEdit *goldRateBox = nullptr;     // 金卡会员
  QLineEdit *pointsPerYuanBox = nullptr;
  QPushButton *saveMemberOptionsButton = nullptr;
  // Opens the payment window and receipt printer settings.
  QPushButton *receiptSettingsButton = nullptr;
  // This machine's till name, kept in its own config.ini.
  QWidget *tillPanel = nullptr;
  QLineEdit *tillNameBox = nullptr;
  QPushButton *saveTillNameButton = nullptr;
};

void BuildOptionsPage(QWidget *page, OptionsPage &p);

}  // namespace ui
