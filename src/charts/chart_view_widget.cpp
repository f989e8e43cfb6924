#include "charts/chart_view_widget.h"

#include <QtCharts/QLegend>

namespace charts {

QChart *FreshChart(QChartView *view, Qt::Alignment legendSide) {
  // A new chart leaves nothing of the last drawing behind (axes, labels, scales).
  auto *chart = new QChart;
  QFont title = chart->titleFont();
  title.setPointSizeF(title.pointSizeF() * 1.4);
  title.setBold(true);
  chart->setTitleFont(title);
  chart->legend()->setAlignment(legendSide);
  chart->setAnimationOptions(QChart::NoAnimation);
  QChart *old = view->chart();
  view->setChart(chart);
  delete old;
  return chart;
}

}  // namespace charts
