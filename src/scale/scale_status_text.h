#pragma once

#include <QString>
#include <optional>

#include "scale/scale_frame.h"

// A counter scale's reading as the status line shows it.
namespace scale {

// "1.235 kg", "-0.120 kg": grams as kilograms with three decimals.
QString KilogramText(qint64 grams);
// "秤：1.235 kg 稳定", "秤：不稳定", "秤：-0.120 kg 负数，请归零", "秤：超载",
// "秤：没有读数".
QString ScaleStatusText(const std::optional<ScaleReading> &reading);

}  // namespace scale
