#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <QtCharts/QChartView>

namespace ui {

// Content page 5: chart options left, the bar chart right.
struct BarChartPage {
  QWidget *page = nullptr;
  QWidget *optionsPanel = nullptr;
  QCalendarWidget *calendar = nullptr;
  QLabel *spanLabel = nullptr;
  QRadioButton *yearRadio = nullptr;
  QRadioButton *monthRadio = nullptr;
  QRadioButton *dayRadio = nullptr;
  QButtonGroup *spanGroup = nullptr;  // year, month and day choose among themselves
  QLabel *chartTypeLabel = nullptr;
  QCheckBox *salesSeriesBox = nullptr;   // 销售总量表
  QCheckBox *profitSeriesBox = nullptr;  // 销售毛利表
  QCheckBox *countSeriesBox = nullptr;   // 成交笔数
  QCheckBox *showValuesBox = nullptr;    // 显示金额: value labels on the bars
  QCheckBox *threeDimensionalBox = nullptr;
  QPushButton *drawButton = nullptr;
  QPushButton *savePictureButton = nullptr;
  QChartView *barChart = nullptr;
};

void BuildBarChartPage(QWidget *page, BarChartPage &p);

}  // namespace ui
