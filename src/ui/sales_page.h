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
  QWidget *图片框2 = nullptr;
  QLabel *标签2 = nullptr;        // total amount, large
  QLabel *透明标签3 = nullptr;    // total quantity, beside "总数量："
  QLabel *透明标签2 = nullptr;    // next sale number, beside "销售单号："
  QLineEdit *编辑框1 = nullptr;  // barcode
  QPushButton *按钮14 = nullptr;  // "查询", the default button of this page
  QPushButton *按钮2 = nullptr;   // "结  算"
  QPushButton *按钮30 = nullptr;  // "取  消"
  QRadioButton *单选框9 = nullptr;   // "普通客户"
  QRadioButton *单选框10 = nullptr;  // "会员客户"
  QWidget *图片框8 = nullptr;
  QLineEdit *编辑框2 = nullptr;     // part of a goods name
  QListWidget *列表框3 = nullptr;  // name search results
  QTableWidget *高级表格1 = nullptr;  // the sale grid
};

void BuildSalesPage(QWidget *page, SalesPage &p);

}  // namespace ui
