#include "charts/bar_values.h"

#include "charts/line_profit.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/text_encoding.h"
#include "store/value_text.h"

namespace charts {

namespace {

// A sale number begins with year, month, day and hour; the profit series selects and
// places lines by these digits, not by the moment of payment.
struct NumberDate {
  QString year;
  int month;
  int day;
  int hour;
};

NumberDate ReadNumberDate(const QString &number) {
  return {number.left(4), store::ReadInteger(number.mid(4, 2)),
          store::ReadInteger(number.mid(6, 2)), store::ReadInteger(number.mid(8, 2))};
}

// The same reading from a stored cell: a plain ASCII number (every number this program
// writes) is read in place, anything else through its text.
NumberDate ReadNumberDate(const store::Cells &cells, int column) {
  const QByteArrayView number = cells.Utf8(column);
  if (!store::IsAscii(number)) return ReadNumberDate(cells.Text(column));
  return {QString::fromLatin1(store::MidBytes(number, 0, 4)),
          store::ReadIntegerUtf8(store::MidBytes(number, 4, 2)),
          store::ReadIntegerUtf8(store::MidBytes(number, 6, 2)),
          store::ReadIntegerUtf8(store::MidBytes(number, 8, 2))};
}

bool NumberInPeriod(const NumberDate &n, TimeSpan span, const QDate &date) {
  if (n.year != QString::number(date.year())) return false;
  if (span == TimeSpan::Year) return true;
  if (n.month != date.month()) return false;
  return span == TimeSpan::Month || n.day == date.day();
}

int NumberBar(const NumberDate &n, TimeSpan span) {
  switch (span) {
    case TimeSpan::Year:
      return n.month;
    case TimeSpan::Month:
      return n.day;
    case TimeSpan::Day:
      break;
  }
  return HourBar(n.hour);
}

}  // namespace

int BarCount(TimeSpan span, const QDate &date) {
  switch (span) {
    case TimeSpan::Year:
      return 12;
    case TimeSpan::Month:
      return date.daysInMonth();
    case TimeSpan::Day:
      break;
  }
  return 24;
}

SaleHeaderBars ReadSaleHeaderBars(store::Database &db, TimeSpan span, const QDate &date) {
  const int bars = BarCount(span, date);
  QList<store::MoneySum> amounts(bars);
  SaleHeaderBars result{{}, QList<int>(bars, 0)};
  const QString table = store::YearTableName(date.year(), store::SalesSuffix);
  db.EachCells(QStringLiteral("SELECT \"录入时间\", \"总金额\" FROM %1 ORDER BY rowid")
                   .arg(store::Quoted(table)),
               {}, [&](const store::Cells &row) {
            const QDateTime moment = store::ReadDateTime(row.Text(0));
            if (!InPeriod(moment, span, date)) return true;
            const int bar = PeriodBar(moment, span);
            amounts[bar - 1].Add(store::ReadDoubleUtf8(row.Utf8(1)));
            result.counts[bar - 1] += 1;
            return true;
          });
  for (const store::MoneySum &amount : amounts) result.amounts.append(amount.Value());
  return result;
}

QList<double> ReadProfitBars(store::Database &db, TimeSpan span, const QDate &date) {
  const int bars = BarCount(span, date);
  const QString table = store::YearTableName(date.year(), store::SaleLinesSuffix);
  LineProfits lines;
  db.EachCells(QStringLiteral("SELECT \"单号\", \"条码\", \"商品名称\", \"单价\", \"数量\" FROM %1 "
                              "ORDER BY rowid")
                   .arg(store::Quoted(table)),
               {}, [&](const store::Cells &row) {
            const NumberDate n = ReadNumberDate(row, 0);
            if (!NumberInPeriod(n, span, date)) return true;
            const int bar = NumberBar(n, span);
            // A number with a month, day or hour that is no bar of the chart (a hand-made
            // record) has nowhere to go and is left out.
            if (bar < 1 || bar > bars) return true;
            lines.Add(row.Utf8(1), row.Utf8(2), bar, store::ReadAmountUtf8(row.Utf8(3)),
                      store::ReadAmountUtf8(row.Utf8(4)));
            return true;
          });
  return lines.Bars(db, bars);
}

QStringList AmountTexts(const QList<double> &bars) {
  QStringList texts;
  texts.reserve(bars.size());
  for (const double value : bars) texts.append(store::MoneyText(value));
  return texts;
}

QStringList CountTexts(const QList<int> &bars) {
  QStringList texts;
  texts.reserve(bars.size());
  for (const int count : bars) texts.append(store::IntegerText(count));
  return texts;
}

}  // namespace charts
