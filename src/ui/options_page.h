#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

class QTabWidget;

namespace ui {

// The sections of the settings page, in the order its list shows them.
enum class OptionsSection { General, Counter, Members, Receipts, Devices, Operators, Backups, Database };
inline constexpr int OptionsSectionCount = 8;

// Where a setting is kept: the shop's, in the database and the same at every till, or this
// till's, in its own config.ini. Both, for a group that holds some of each.
enum class SettingScope { Shop, Till, Both };

// Content page 8, the settings page: one tab per section, each holding its groups top down,
// every group headed by whose setting it is.
struct OptionsPage {
  QWidget *page = nullptr;
  QTabWidget *sectionTabs = nullptr;  // 常规, 收银, 会员, 收款与小票, 设备, 操作员, 备份, 数据库
  QWidget *sections[OptionsSectionCount] = {};  // the tabs' pages, where the groups stand
  // The database this till works on, as the 数据库 section shows it.
  QLabel *databaseLabel = nullptr;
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

// Puts group (built anywhere, with its controls placed inside it) at the end of section,
// under a line saying whose setting it is; note replaces that line's standard text. The
// group keeps its size and its objectName; its line is named objectName + "范围".
void PlaceInSection(OptionsPage &p, OptionsSection section, QWidget *group, SettingScope scope,
                    const QString &note = QString());
// The section shown, as a click on its tab shows it.
void ShowSection(OptionsPage &p, OptionsSection section);

}  // namespace ui
