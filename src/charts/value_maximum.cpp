#include "charts/value_maximum.h"

#include <algorithm>

#include "store/value_text.h"

namespace charts {

namespace {

// The whole part of a bar's value text. A text in exponent form (1.23457e+06, as older
// texts and amounts beyond a trillion are written) counts by its whole value, so the axis
// still reaches above the bar.
int WholeValue(const QString &text) {
  if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
    return store::Truncate(store::ReadAmount(text));
  }
  return store::ReadInteger(text);
}

}  // namespace

int AdjustValueMaximum(BarSeriesKind kind, const QStringList &valueTexts, int currentMaximum) {
  int largest = 0;
  for (const QString &text : valueTexts) largest = std::max(largest, WholeValue(text));
  if (largest == 0) return 100;
  const int raised = store::Truncate(largest * 1.2);
  if (kind == BarSeriesKind::Sales) return raised;
  return currentMaximum < largest ? raised : currentMaximum;
}

}  // namespace charts
