#pragma once

#include <QColor>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "charts/chart_colour.h"

// What the bar and pie chart views share: their look and the clearing between drawings.
namespace charts {

// Gives the view a chart with a readable title and a legend below the plot.
void PrepareChart(QChartView *view);
// Removes the series and axes of the last drawing.
void ClearChart(QChart *chart);

inline QColor ToColor(const Rgb &rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace charts
