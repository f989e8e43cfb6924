/*
 * Adds up a period's stock losses per chart bar and takes such losses off a profit series. The
 * sums stay whole thousandths until the last document is placed, so 12500 becomes 12.5 only at the
 * end.
 */
#include "charts/loss_bars.h"

#include "charts/bar_values.h"
#include "charts/return_bars.h"
#include "figures/loss_figures.h"
#include "store/value_text.h"

namespace charts {

QList<double> ReadLossBars(store::Database &db, TimeSpan span, const QDate &date) {
  const figures::FigurePeriod period = FigurePeriodOf(span, date);
  const int bars = BarCount(span, date);
  QList<qint64> sums(bars, 0);
  for (const figures::LossDocument &document : figures::ReadLossDocuments(db, period)) {
    const int bar = DocumentNumberBar(document.number, span);
    // Bars count from 1 but the list from 0; a number whose bar lies outside the chart adds
    // nothing.
    if (bar >= 1 && bar <= bars) sums[bar - 1] += document.loss;
  }
  QList<double> losses;
  for (const qint64 sum : sums) losses.append(double(sum) / 1000.0);
  return losses;
}

void SubtractLosses(const QList<double> &losses, QList<double> &profit) {
  for (int bar = 0; bar < profit.size() && bar < losses.size(); ++bar) {
    store::MoneySum sum;
    sum.Add(profit[bar]);
    sum.Add(-losses[bar]);
    profit[bar] = sum.Value();
  }
}

}  // namespace charts
