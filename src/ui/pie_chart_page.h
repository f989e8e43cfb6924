#pragma once

#include <QWidget>
#include <QtCharts/QChartView>

namespace ui {

// Content page 10: chart options left, the pie chart right.
struct PieChartPage {
  QWidget *page = nullptr;
  QWidget *图片框4 = nullptr;
  QChartView *饼形图控件1 = nullptr;
};

void BuildPieChartPage(QWidget *page, PieChartPage &p);

}  // namespace ui
