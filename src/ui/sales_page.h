#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>

namespace ui {

// Content page 0: totals, sale number, barcode entry and checkout on the left with the name
// search below them, the sale grid right.
struct SalesPage {
  QWidget *page = nullptr;
  QWidget *checkoutPanel = nullptr;
  // Above the total: the 满减 reached by the sale ("满100减10，已优惠 10.00"); empty otherwise.
  QLabel *spendSavingLabel = nullptr;
  QLabel *totalAmountLabel = nullptr;    // large, the sale's money total
  QLabel *totalQuantityLabel = nullptr;  // beside "总数量："
  QLabel *scaleWeightLabel = nullptr;    // the counter scale's live weight, when there is one
  QLabel *saleNumberLabel = nullptr;     // the next sale number, beside "销售单号："
  QLineEdit *barcodeBox = nullptr;
  QPushButton *lookUpButton = nullptr;           // "查询", the default button of this page
  QPushButton *checkoutButton = nullptr;         // "结  算"
  QPushButton *cancelSaleButton = nullptr;       // "取  消"
  QRadioButton *regularCustomerRadio = nullptr;  // "普通客户"
  QRadioButton *memberCustomerRadio = nullptr;   // "会员客户"
  QPushButton *returnButton = nullptr;           // "退货": the return window
  // Below the customer row: park the sale (挂单) and bring a parked one back (取单).
  QPushButton *holdButton = nullptr;
  QPushButton *recallButton = nullptr;
  // Shown during a member sale, between the radio buttons and the name search: the card box
  // and, once the card is read, who the member is.
  QWidget *memberPanel = nullptr;
  QLineEdit *memberCardBox = nullptr;  // a scanned or typed card number or telephone
  QLabel *memberInfoLabel = nullptr;   // name, class, points and balance
  QWidget *nameSearchPanel = nullptr;
  QLineEdit *nameSearchBox = nullptr;  // part of a goods name
  QListWidget *nameSearchResults = nullptr;
  QTableWidget *saleGrid = nullptr;
};

// Where the member strip and, below it, the name search begin in checkoutPanel.
inline constexpr int NameSearchTop = 244;

void BuildSalesPage(QWidget *page, SalesPage &p);

}  // namespace ui
