#pragma once

#include <QWidget>
#include <QtCharts/QChartView>

namespace ui {

// Content page 5: chart options left, the bar chart right.
struct BarChartPage {
  QWidget *page = nullptr;
  QWidget *图片框3 = nullptr;
  QChartView *柱状图控件1 = nullptr;
};

void BuildBarChartPage(QWidget *page, BarChartPage &p);

}  // namespace ui
