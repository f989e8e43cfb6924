#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 3: the goods form left, the catalogue right. Input k of the form belongs to
// the k-th catalogue column.
struct GoodsPage {
  QWidget *page = nullptr;
  QWidget *goodsForm = nullptr;
  QLabel *formTitleLabel = nullptr;  // "新增商品信息" / "补全商品信息"
  // The form's fourteen inputs, in tab order.
  QComboBox *categoryBox = nullptr;
  QLineEdit *brandBox = nullptr;
  QLineEdit *barcodeBox = nullptr;
  QLineEdit *goodsNameBox = nullptr;
  QComboBox *unitBox = nullptr;
  QComboBox *specificationBox = nullptr;  // 规格型号
  QLineEdit *makerBox = nullptr;
  QLineEdit *originBox = nullptr;  // 产地
  QLineEdit *shelfLifeBox = nullptr;
  QLineEdit *cautionsBox = nullptr;      // 注意事项
  QComboBox *keyIndicatorBox = nullptr;  // 重要指标, "主要参数" at start
  QLineEdit *indicatorBox = nullptr;     // 指标
  QLineEdit *ingredientsBox = nullptr;   // 成分
  QLineEdit *makerTelephoneBox = nullptr;
  // Sold by weight: the unit and the scale number (PLU) count only while weighedBox is ticked.
  QCheckBox *weighedBox = nullptr;
  QComboBox *weightUnitBox = nullptr;  // kg, 斤, g
  QLineEdit *pluBox = nullptr;
  QPushButton *confirmButton = nullptr;
  QPushButton *cancelButton = nullptr;
  // The weighed goods' list for the label scale's software.
  QPushButton *pluCsvButton = nullptr;
  QPushButton *pluTextButton = nullptr;
  ListView *goodsList = nullptr;
  // Goods from an .xlsx or .csv file, above the list.
  QPushButton *importGoodsButton = nullptr;  // "导入商品"
  // Shelf labels of the goods picked in the list, or of other goods.
  QPushButton *printLabelsButton = nullptr;  // "打印价签"
  // The list as shown into an .xlsx or CSV file.
  QPushButton *exportGoodsButton = nullptr;  // "导出商品…"
};

void BuildGoodsPage(QWidget *page, GoodsPage &p);

}  // namespace ui
