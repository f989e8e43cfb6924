#pragma once

#include <QList>
#include <QString>

// The value axes of the bar chart: where their ticks fall and what they read, and how far
// they reach so that the value written above the tallest bar stays inside the plot.
namespace charts {

// An axis from bottom to top with ticks every step (1, 2 or 5 times a power of ten).
struct AxisScale {
  double bottom = 0;
  double top = 100;
  double step = 20;
};

// About five intervals between bottom and top; whole steps only for counts.
AxisScale NiceScale(double bottom, double top, bool whole);
// The tick values from the first multiple of the step at or above bottom up to top.
QList<double> AxisTicks(const AxisScale &scale);
// A tick's label: money in full (12641923.45, never 1.26419e+07), counts whole.
QString AxisTickText(double value, bool whole);

// A bar and the length, in pixels along the value axis, of the label written past its end.
struct LabelledBar {
  double value = 0;
  double labelLength = 0;
};

struct AxisRange {
  double bottom = 0;
  double top = 100;
};

// The range, no smaller than [bottom, top], over which every bar's label fits between the
// bar's end and the edge of a plot plotHeight pixels high, gap pixels clear of both: above
// a bar that stands up, below one that hangs down. A plot too low for a label leaves the
// range as it is.
AxisRange RangeWithHeadRoom(AxisRange range, const QList<LabelledBar> &bars, double plotHeight,
                            double gap);

}  // namespace charts
