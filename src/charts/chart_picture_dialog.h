#pragma once

#include <QString>
#include <QtCharts/QChartView>

// Saving a drawn chart as a PNG picture ("保存图片…").
namespace charts {

// Asks for a file (suggested: the chart's title), saves what the view shows there and
// returns the status bar text: a notice, an error beginning with "错误：", or the empty
// text when the user cancelled.
QString SaveChartPicture(QChartView *view);

}  // namespace charts
