/*
 * Turns two price texts into the margin and profit texts of a stock line.
 */
#include "reports/margin_text.h"

#include "store/value_text.h"

namespace reports {

QString MarginRateText(const QString &sellingPrice, const QString &purchasePrice) {
  const float p = store::ReadAmount(sellingPrice);
  const float c = store::ReadAmount(purchasePrice);
  if (p == 0.0f) return QString();
  // Selling at 8 what cost 6 gives 25; selling at 5 what cost 6 gives -20.
  const float rate = (p - c) / p * 100.0f;
  return store::NumberText(store::RoundTo(rate, 2)) + QLatin1Char('%');
}

QString GrossProfitText(const QString &sellingPrice, const QString &purchasePrice) {
  const float profit = store::ReadAmount(sellingPrice) - store::ReadAmount(purchasePrice);
  return store::NumberText(store::RoundTo(profit, 2));
}

}  // namespace reports
