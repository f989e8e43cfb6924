#pragma once

#include <QtGlobal>
#include <cmath>

namespace summaries {

// Whether a single-precision amount is a whole number of thousandths (as every price the
// program writes is) and small enough to multiply without loss; *thousandths gets it.
inline bool WholeThousandths(float amount, qint64 *thousandths) {
  if (!std::isfinite(amount) || std::fabs(amount) >= 1e9f) return false;
  *thousandths = std::llround(double(amount) * 1000.0);
  return float(double(*thousandths) / 1000.0) == amount;
}

// Whether a single-precision quantity is a whole number small enough for exact products.
inline bool WholeQuantity(float quantity, qint64 *whole) {
  if (!std::isfinite(quantity) || std::fabs(quantity) >= 1e6f) return false;
  if (quantity != std::trunc(quantity)) return false;
  *whole = qint64(quantity);
  return true;
}

}  // namespace summaries
