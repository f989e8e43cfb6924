#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "operators/session.h"
#include "stocktake/open_count.h"
#include "store/shop.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace stocktake {

// The stock-take window (`盘点窗口`): start a count (whole shop, a category, a supplier), count
// by scanning (a typed shelf count, or one more per scan), read a handheld's file, see the
// count sheet (book, counted, difference and its value at the purchase price; the uncounted
// goods apart), post or cancel. The count lives in the database: closing the window keeps it
// for later, at this till or another. Starting, posting, cancelling and imports are the
// owner's; counting is open to cashiers.
class StockTakeDialog : public QDialog {
  Q_OBJECT
 public:
  // Every "错误：…" or "提示：…" shows in the window and on statusBar.
  StockTakeDialog(store::Shop &shop, const operators::Session &session, QLabel *statusBar,
                  QWidget *parent = nullptr);

  void StartCount();
  // Enter in the barcode box: one more of the goods when scanning by the piece, else on to the
  // quantity box.
  void ScanBarcode();
  // The typed quantity of the goods in the barcode box becomes its shelf count.
  void RecordTypedCount();
  void ImportFile(const QString &path);
  void Post();
  void Cancel();
  // Reads the count anew (other tills' counts included).
  void Refresh();

  // The last "错误：…" or "提示：…" of the window.
  QString Message() const;

  enum Column {
    BarcodeColumn,
    NameColumn,
    UnitColumn,
    BookColumn,
    CountedColumn,
    DifferenceColumn,
    ValueColumn,
    CountedByColumn,
    ColumnCount
  };

 private:
  void ChooseImportFile();
  void FillScopeChoices();
  void ShowSheet();
  void ShowLine(int row, const CountLine &line);
  void ShowTotals();
  // False, with the reason shown, when the count was not recorded.
  bool Record(const QString &barcode, qint64 quantity, CountMode mode);
  void Say(const QString &message);
  bool Refused(operators::Right right);
  Counter CounterNow() const;

  store::Shop &m_shop;
  QLabel *m_statusBar;
  const operators::Session &m_session;
  bool m_showCost = true;
  std::optional<OpenCount> m_count;
  QList<CountLine> m_lines;
  QHash<QString, int> m_rowOfBarcode;  // the first line of each barcode

  QLabel *m_countLabel;
  QComboBox *m_scopeKindBox;
  QComboBox *m_scopeValueBox;
  QPushButton *m_startButton;
  QLineEdit *m_barcodeBox;
  QLineEdit *m_quantityBox;
  QCheckBox *m_scanByPieceBox;
  QPushButton *m_recordButton;
  QCheckBox *m_uncountedOnlyBox;
  QTableWidget *m_sheetTable;
  QLabel *m_totalsLabel;
  QCheckBox *m_uncountedToZeroBox;
  QPushButton *m_importButton;
  QPushButton *m_refreshButton;
  QPushButton *m_postButton;
  QPushButton *m_cancelButton;
  QPushButton *m_closeButton;
  QLabel *m_messageLabel;
};

}  // namespace stocktake
