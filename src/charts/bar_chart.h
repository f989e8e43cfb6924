#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "charts/chart_colour.h"
#include "charts/chart_period.h"
#include "charts/value_maximum.h"
#include "store/database.h"

// What the business bar chart shows for the choices of its page: title, bars and their
// labels, the ticked series with their values, and the value axis maximum. Computed here
// without widgets; the panel hands it to the chart view.
namespace charts {

struct BarChartRequest {
  TimeSpan span = TimeSpan::Month;
  QDate date;
  bool sales = true;
  bool profit = false;
  bool count = false;
};

struct BarSeriesDrawing {
  BarSeriesKind kind = BarSeriesKind::Sales;
  QString name;
  Rgb colour;
  QStringList valueTexts;  // what the bars show: amounts in full, counts whole
  QList<double> values;    // the texts read back
};

struct BarChartDrawing {
  QString title;
  QString valueUnit;  // always 元
  QString itemUnit;   // 月, 日 or 时
  QStringList itemLabels;
  QList<BarSeriesDrawing> series;  // in the order sales, profit, count; unticked ones left out
  int valueMaximum = 100;  // top of the money axis, kept from one drawing to the next
  // Counts drawn beside money stand on their own right-hand axis with this top; a few dozen
  // sales would not show next to thousands of yuan. Counts drawn alone share the value axis.
  bool countsOnOwnAxis = false;
  int countMaximum = 100;
};

// Name and colour of each series.
QString BarSeriesName(BarSeriesKind kind);
Rgb BarSeriesColour(BarSeriesKind kind);

// Title and item unit of a span around date.
QString BarChartTitle(TimeSpan span, const QDate &date);
QString BarItemUnit(TimeSpan span);

// The whole drawing; currentValueMaximum is the maximum left by the last drawing.
BarChartDrawing ComputeBarChart(store::Database &db, const BarChartRequest &request,
                                int currentValueMaximum);

}  // namespace charts
