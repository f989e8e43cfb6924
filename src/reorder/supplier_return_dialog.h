#pragma once

#include <QDialog>

#include "reorder/supplier_return.h"
#include "store/shop.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reorder {

// "退货给供应商": a stored purchase found by its number (its lines listed) or a supplier chosen
// (every goods bought from it), a return quantity and price typed on the lines to send back,
// the money each supplier owes back, and the confirmation that stores the return.
class SupplierReturnDialog : public QDialog {
  Q_OBJECT
 public:
  SupplierReturnDialog(store::Shop &shop, const QString &operatorName, QWidget *parent = nullptr);

  // The purchase of the number box and its lines; false (reason shown) when there is none.
  bool FindPurchase();
  // The goods bought from the supplier chosen, for a return without a purchase.
  bool ListSupplierGoods();
  // "确认退货": the lines with a quantity typed go back; the window closes when stored.
  void Confirm();

  const SupplierReturnOutcome &Outcome() const { return m_outcome; }
  QString Supplier() const { return m_supplier; }

  enum Column {
    BarcodeColumn,
    NameColumn,
    BoughtColumn,
    ReturnedColumn,
    LeftColumn,
    PriceColumn,
    QuantityColumn,
    ReturnPriceColumn,
    ColumnCount
  };

 private:
  void ShowGoods(const QList<ReturnableGoods> &goods);
  void ShowOwedBack();
  void ShowProblem(const QString &problem);

  store::Shop &m_shop;
  QString m_operatorName;
  QString m_purchaseNumber;  // of the lines shown; empty for a supplier's goods
  QString m_supplier;
  SupplierReturnOutcome m_outcome;
  QLineEdit *purchaseNumberBox = nullptr;
  QPushButton *findPurchaseButton = nullptr;
  QComboBox *supplierBox = nullptr;
  QPushButton *listSupplierButton = nullptr;
  QTableWidget *goodsTable = nullptr;
  QLineEdit *noteBox = nullptr;
  QLabel *owedBackLabel = nullptr;
  QLabel *messageLabel = nullptr;
  QPushButton *confirmButton = nullptr;
};

}  // namespace reorder
