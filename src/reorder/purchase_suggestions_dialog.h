#pragma once

#include <QDialog>

#include "reorder/purchase_orders.h"
#include "reorder/purchase_suggestions.h"
#include "store/shop.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reorder {

// "进货建议": the suggestions per supplier with their reason, a tick and an order quantity that
// can be changed; the ticked ones become purchase orders (one per supplier). Below, the draft
// orders, each exported or printed for its supplier, or taken into stock on the purchase page.
class PurchaseSuggestionsDialog : public QDialog {
  Q_OBJECT
 public:
  PurchaseSuggestionsDialog(store::Shop &shop, const QString &operatorName,
                            QWidget *parent = nullptr);

  // "重新计算": the suggestions for the days of cover typed.
  bool Suggest();
  // "生成采购单": the ticked suggestions with their typed quantities become orders.
  bool MakeOrders();
  // The draft order on row of the order table: into a CSV or .xlsx file, or to a printer.
  QString ExportOrder(int row, const QString &path);
  void PrintOrder(int row);
  // "到进货页入库": the window closes with the order chosen to take in (TakeInNumber).
  void TakeInOrder(int row);
  QString TakeInNumber() const { return m_takeIn; }

  enum Column {
    TickColumn,
    SupplierColumn,
    BarcodeColumn,
    NameColumn,
    StockColumn,
    LowerColumn,
    UpperColumn,
    SoldColumn,
    QuantityColumn,
    PriceColumn,
    AmountColumn,
    ReasonColumn,
    ColumnCount
  };

 private:
  void ShowOrders();
  void ShowProblem(const QString &problem);
  std::optional<PurchaseOrder> OrderOnRow(int row);

  store::Shop &m_shop;
  QString m_operatorName;
  QList<Suggestion> m_suggestions;
  QString m_takeIn;
  QLineEdit *coverDaysBox = nullptr;
  QPushButton *suggestButton = nullptr;
  QTableWidget *suggestionTable = nullptr;
  QPushButton *makeOrdersButton = nullptr;
  QTableWidget *orderTable = nullptr;
  QPushButton *exportButton = nullptr;
  QPushButton *printButton = nullptr;
  QPushButton *takeInButton = nullptr;
  QLabel *messageLabel = nullptr;
};

}  // namespace reorder
