#include "charts/return_bars.h"

#include <QHash>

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
  if (lines.isEmpty()) return;
  QList<store::MoneySum> sums(profit.size());
  for (int bar = 0; bar < profit.size(); ++bar) sums[bar].Add(profit[bar]);
  QHash<QString, QList<float>> costs;  // barcode and name → 进价 of each stock record
  for (const returns::ReturnedLine &line : lines) {
    const int bar = ReturnBar(line.number, span);
    if (bar < 1 || bar > profit.size()) continue;
    const QString key = line.barcode + QChar(0) + line.name;
    if (!costs.contains(key)) {
      QList<float> &found = costs[key];
      for (const store::Row &r : db.Query(QStringLiteral("SELECT \"进价\" FROM \"库存表\" WHERE "
                                                         "\"条码\" = ?1 AND \"商品名称\" = ?2 "
                                                         "ORDER BY rowid"),
                                          {line.barcode, line.name})) {
        found.append(store::ReadAmount(r[0]));
      }
    }
    const double price = store::ReadAmount(line.price);
    const double quantity = store::ReadAmount(line.quantity);
    for (const float cost : costs.value(key)) {
      sums[bar - 1].Add(-(price * quantity - double(cost) * quantity));
    }
  }
  for (int bar = 0; bar < profit.size(); ++bar) profit[bar] = sums[bar].Value();
}

}  // namespace charts
