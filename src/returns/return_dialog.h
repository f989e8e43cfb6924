#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>

#include "returns/sale_for_return.h"
#include "returns/take_back_sale.h"
#include "store/shop.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace returns {

// The return window (`退货窗口`): the sale number scanned from the receipt or typed (or one
// of today's sales chosen), the sale's lines with sold / already returned / can still return,
// a tick and a quantity per line, the money to give back and by which ways, and the
// confirmation that stores the return.
class ReturnDialog : public QDialog {
  Q_OBJECT
 public:
  ReturnDialog(store::Shop &shop, const QString &operatorName, QWidget *parent = nullptr);

  // Reads the sale of the number box and lists its lines; false (reason shown) otherwise.
  bool FindSale();
  // The number put into the box and its sale found, as from the sales listing.
  bool FindSale(const QString &saleNumber);
  // "确认退货": stores the return of the ticked lines; the window closes when it is stored.
  void Confirm();

  // What the last stored return gave back (valid once the window was accepted).
  const ReturnOutcome &Outcome() const { return m_outcome; }

  // Columns of the line table.
  enum Column {
    TickColumn,
    BarcodeColumn,
    NameColumn,
    PriceColumn,
    SoldColumn,
    ReturnedColumn,
    LeftColumn,
    QuantityColumn,
    ColumnCount
  };

 private:
  void FillTodaysSales();
  void ShowLines();
  void ShowRefund();
  void ShowProblem(const QString &problem);
  QMap<int, QString> TickedQuantities() const;

  store::Shop &m_shop;
  QString m_operatorName;
  std::optional<SaleForReturn> m_sale;
  ReturnOutcome m_outcome;
  QLineEdit *m_saleNumberBox;
  QComboBox *m_todaysSalesBox;
  QLabel *m_saleInfoLabel;
  QTableWidget *m_linesTable;
  QLabel *m_refundLabel;
  QLabel *m_problemLabel;
  QPushButton *m_confirmButton;
};

}  // namespace returns
