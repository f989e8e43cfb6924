/*
 * Words a scale reading for the status line, giving a weight only when the reading is stable and
 * not overloaded.
 */
#include "scale/scale_status_text.h"

namespace scale {

QString KilogramText(qint64 grams) {
  // The sign is kept apart because -120 / 1000 is 0 and would lose it: -120 splits into "-", 0 and
  // 120.
  const qint64 size = grams < 0 ? -grams : grams;
  return QStringLiteral("%1%2.%3 kg")
      .arg(grams < 0 ? QStringLiteral("-") : QString())
      .arg(size / 1000)
      .arg(size % 1000, 3, 10, QLatin1Char('0'));
}

QString ScaleStatusText(const std::optional<ScaleReading> &reading) {
  if (!reading) return QStringLiteral("秤：没有读数");
  if (reading->overload) return QStringLiteral("秤：超载");
  if (!reading->stable) return QStringLiteral("秤：不稳定");
  if (reading->grams < 0) {
    return QStringLiteral("秤：%1 负数，请归零").arg(KilogramText(reading->grams));
  }
  return QStringLiteral("秤：%1 稳定").arg(KilogramText(reading->grams));
}

}  // namespace scale
