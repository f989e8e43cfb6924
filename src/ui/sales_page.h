#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace ui {

// Content page 0: barcode entry, totals and name search on the left, the sale grid right.
struct SalesPage {
  QWidget *page = nullptr;
  QWidget *图片框2 = nullptr;
  QLineEdit *编辑框1 = nullptr;  // barcode
  QPushButton *按钮14 = nullptr;  // "查询", the default button of this page
  QLabel *透明标签2 = nullptr;    // next sale number, beside "销售单号："
  QWidget *图片框8 = nullptr;
  QListWidget *列表框3 = nullptr;  // name search results
  QTableWidget *高级表格1 = nullptr;  // the sale grid
};

void BuildSalesPage(QWidget *page, SalesPage &p);

}  // namespace ui
