#include "charts/value_axis.h"

#include <algorithm>
#include <cmath>

#include "store/value_text.h"

namespace charts {

namespace {
constexpr int Intervals = 5;
}  // namespace

AxisScale NiceScale(double bottom, double top, bool whole) {
  const double span = top - bottom;
  if (!(span > 0) || !std::isfinite(span)) return {bottom, top, whole ? 1.0 : std::max(span, 1.0)};
  const double rough = span / Intervals;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (power * factor >= rough) {
      step = power * factor;
      break;
    }
  }
  if (whole) step = std::max(1.0, std::ceil(step));
  return {bottom, top, step};
}

QList<double> AxisTicks(const AxisScale &scale) {
  QList<double> ticks;
  if (!(scale.step > 0)) return ticks;
  // Multiples of the step, counted rather than added up, so 0.1 steps stay on the tenths.
  const double first = std::ceil(scale.bottom / scale.step - 1e-9);
  for (double k = first; k * scale.step <= scale.top + scale.step * 1e-9; ++k) {
    ticks.append(k * scale.step);
    if (ticks.size() > 100) break;
  }
  return ticks;
}

QString AxisTickText(double value, bool whole) {
  return whole ? store::IntegerText(qint64(std::llround(value))) : store::MoneyText(value);
}

AxisRange RangeWithHeadRoom(AxisRange range, const QList<LabelledBar> &bars, double plotHeight,
                            double gap) {
  // A bar ending at v sits (top − v) / (top − bottom) × height below the plot's top edge; its
  // label needs (length + gap) of that. Raising the top shortens every bar, the bottom's
  // move changes the scale too, so a few rounds settle both.
  for (int round = 0; round < 4; ++round) {
    AxisRange next = range;
    for (const LabelledBar &bar : bars) {
      const double share = (bar.labelLength + gap) / plotHeight;
      if (!(share < 1) || !std::isfinite(bar.value)) continue;
      if (bar.value > 0) {
        next.top = std::max(next.top, (bar.value - share * range.bottom) / (1 - share));
      } else if (bar.value < 0) {
        next.bottom = std::min(next.bottom, (bar.value - share * range.top) / (1 - share));
      }
    }
    if (next.top == range.top && next.bottom == range.bottom) break;
    range = next;
  }
  return range;
}

}  // namespace charts
