/*
 * Takes the period's returns off a chart's bars, either as money refunded or as profit. Both ways
 * fetch the returns by the prefix of their numbers, read the bar from each number, work in one
 * store::MoneySum per bar and write the results back into the caller's list. The size of that list
 * sets which bars count.
 */
#include "charts/return_bars.h"

#include "charts/line_profit.h"
#include "returns/returned_in_period.h"
#include "store/value_text.h"

namespace charts {

QString ReturnPeriodPrefix(TimeSpan span, const QDate &date) {
  switch (span) {
    case TimeSpan::Year:
      return returns::YearPrefix(date);
    case TimeSpan::Month:
      return returns::MonthPrefix(date);
    case TimeSpan::Day:
      break;
  }
  return returns::DayPrefix(date);
}

namespace {

// The bar of a return number: its month, day or hour (the hour after midnight is bar 24).
int ReturnBar(const QString &number, TimeSpan span) {
  // In a number beginning 2024031514 the month is 3, the day 15 and the hour 14, and only the hour
  // needs HourBar to become a bar.
  switch (span) {
    case TimeSpan::Year:
      return store::ReadInteger(number.mid(4, 2));
    case TimeSpan::Month:
      return store::ReadInteger(number.mid(6, 2));
    case TimeSpan::Day:
      break;
  }
  return HourBar(store::ReadInteger(number.mid(8, 2)));
}

}  // namespace

// Lets other documents, such as those behind the loss bars, be placed by the same rule as returns.
int DocumentNumberBar(const QString &number, TimeSpan span) { return ReturnBar(number, span); }

void SubtractRefunds(store::Database &db, TimeSpan span, const QDate &date, QList<double> &amounts) {
  QList<store::MoneySum> sums(amounts.size());
  for (int bar = 0; bar < amounts.size(); ++bar) sums[bar].Add(amounts[bar]);
  for (const returns::Refund &refund : returns::RefundsOf(db, date, ReturnPeriodPrefix(span, date))) {
    const int bar = ReturnBar(refund.number, span);
    if (bar >= 1 && bar <= amounts.size()) sums[bar - 1].Add(-refund.amount);
  }
  for (int bar = 0; bar < amounts.size(); ++bar) amounts[bar] = sums[bar].Value();
}

void SubtractReturnedProfit(store::Database &db, TimeSpan span, const QDate &date,
                            QList<double> &profit) {
  const QList<returns::ReturnedLine> lines =
      returns::ReturnedLinesOf(db, date, ReturnPeriodPrefix(span, date));
  // Without returned lines the profit stays exactly as it came, with no pass through the sums.
  if (lines.isEmpty()) return;
  LineProfits returned;
  for (const returns::ReturnedLine &line : lines) {
    const int bar = ReturnBar(line.number, span);
    // AddTo adds to the sum of each line's bar, so a bar that sums does not hold has to be dropped
    // before it is added.
    if (bar < 1 || bar > profit.size()) continue;
    returned.Add(line.barcode, line.name, bar, store::ReadAmount(line.price),
                 store::ReadAmount(line.quantity));
  }
  QList<store::MoneySum> sums(profit.size());
  for (int bar = 0; bar < profit.size(); ++bar) sums[bar].Add(profit[bar]);
  // The sign of -1 turns the returned lines' profit into a deduction: a bar of 30 with a returned
  // profit of 4 ends at 26.
  returned.AddTo(db, sums, -1);
  for (int bar = 0; bar < profit.size(); ++bar) profit[bar] = sums[bar].Value();
}

}  // namespace charts
