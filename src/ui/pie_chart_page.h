#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <QtCharts/QChartView>

namespace ui {

// Content page 10: chart options left, the pie chart right.
struct PieChartPage {
  QWidget *page = nullptr;
  QWidget *optionsPanel = nullptr;
  QCalendarWidget *calendar = nullptr;
  QLabel *spanLabel = nullptr;
  QRadioButton *yearRadio = nullptr;
  QRadioButton *monthRadio = nullptr;
  QRadioButton *dayRadio = nullptr;
  QButtonGroup *spanGroup = nullptr;  // year, month and day choose among themselves
  QLabel *chartTypeLabel = nullptr;
  QRadioButton *supplierShareRadio = nullptr;      // 供货商供货金额占比
  QRadioButton *categorySalesRadio = nullptr;      // 品类销售占比
  QRadioButton *categoryPurchasesRadio = nullptr;  // 品类进货占比
  QButtonGroup *typeGroup = nullptr;
  QPushButton *drawButton = nullptr;
  QPushButton *savePictureButton = nullptr;
  QChartView *pieChart = nullptr;
};

void BuildPieChartPage(QWidget *page, PieChartPage &p);

}  // namespace ui
