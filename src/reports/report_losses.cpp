#include "reports/report_losses.h"

#include "charts/return_bars.h"
#include "charts/summary_bar_values.h"
#include "figures/loss_figures.h"
#include "reports/periodic_report.h"
#include "store/exact_money.h"
#include "store/value_text.h"

namespace reports {

QString ProfitAfterLossText(store::Database &db, int type, const QDate &date) {
  const bool daily = IsDailyReport(type);
  const figures::LossFigures losses =
      figures::ReadLossFigures(db, daily ? figures::DayPeriod(date) : figures::MonthPeriod(date));
  // A period without write-offs or counts closes as it always did.
  if (losses.writtenOff == 0 && losses.countShortage == 0 && losses.countSurplus == 0) return {};
  // The day is a bar of its month's chart, the month a bar of its year's.
  const charts::TimeSpan span = daily ? charts::TimeSpan::Month : charts::TimeSpan::Year;
  QList<double> profit = charts::ReadSummaryProfitBars(db, span, date);
  charts::SubtractReturnedProfit(db, span, date, profit);
  const qint64 periodProfit = store::ReadThousandths(store::MoneyText(profit.value((daily ? date.day() : date.month()) - 1)));
  const auto yuan = [](qint64 thousandths) { return store::CentsTextOfThousandths(thousandths) + QStringLiteral("元"); };
  return QStringLiteral("；毛利：%1，损耗：%2（报损%3，盘亏%4，盘盈%5），扣除损耗后毛利：%6")
      .arg(yuan(periodProfit), yuan(losses.Total()), yuan(losses.writtenOff), yuan(losses.countShortage),
           yuan(losses.countSurplus), yuan(periodProfit - losses.Total()));
}

}  // namespace reports
