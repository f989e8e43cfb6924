#include "charts/chart_view_widget.h"

#include <QtCharts/QLegend>

namespace charts {

void PrepareChart(QChartView *view) {
  QChart *chart = view->chart();
  QFont title = chart->titleFont();
  title.setPointSizeF(title.pointSizeF() * 1.4);
  title.setBold(true);
  chart->setTitleFont(title);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setAnimationOptions(QChart::NoAnimation);
}

void ClearChart(QChart *chart) {
  chart->removeAllSeries();
  const auto axes = chart->axes();
  for (QAbstractAxis *axis : axes) {
    chart->removeAxis(axis);
    delete axis;
  }
}

}  // namespace charts
