#pragma once

#include <QColor>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "charts/chart_colour.h"

// What the bar and pie chart views share: their look and the clearing between drawings.
namespace charts {

// Puts a new, empty chart in the view in place of the last drawing: a readable title, the
// legend at legendSide. Returns the new chart.
QChart *FreshChart(QChartView *view, Qt::Alignment legendSide);

inline QColor ToColor(const Rgb &rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace charts
