/*
 * Charts the profit of one month or day by reading only the sale lines whose number starts with
 * that period. It takes the bar from the digits of each number and leaves the pricing to
 * LineProfits. The span must be Month or Day, since the prefix always includes the month.
 */
#include "charts/period_profit.h"

#include "charts/bar_values.h"
#include "charts/line_profit.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace charts {

namespace {

// Numbers hold month and day as two digits, so March must become 03 for the prefix to match.
QString Digits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QList<double> ReadPeriodProfitBars(store::Database &db, TimeSpan span, const QDate &date) {
  const int bars = BarCount(span, date);
  QString prefix = QString::number(date.year()) + Digits(date.month());
  if (span == TimeSpan::Day) prefix += Digits(date.day());
  QString after = prefix;
  // Raising the last character gives the first text past the range: 201903 ends before 201904, and
  // 20190309 before 2019030:, as the colon follows 9.
  after.back() = QChar(after.back().unicode() + 1);

  LineProfits lines;
  db.EachCells(QStringLiteral("SELECT \"单号\", \"条码\", \"商品名称\", \"单价\", \"数量\" FROM %1 "
                              "WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                   .arg(store::Quoted(store::YearTableName(date.year(), store::SaleLinesSuffix))),
               {prefix, after}, [&](const store::Cells &row) {
            const QString number = row.Text(0);
            const int bar = span == TimeSpan::Month ? store::ReadInteger(number.mid(6, 2))
                                                    : HourBar(store::ReadInteger(number.mid(8, 2)));
            if (bar < 1 || bar > bars) return true;
            lines.Add(row.Utf8(1), row.Utf8(2), bar, store::ReadAmountUtf8(row.Utf8(3)),
                      store::ReadAmountUtf8(row.Utf8(4)));
            return true;
          });
  return lines.Bars(db, bars);
}

}  // namespace charts
