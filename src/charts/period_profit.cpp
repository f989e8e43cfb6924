#include "charts/period_profit.h"

#include <QHash>

#include "charts/bar_values.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace charts {

namespace {

using GoodsKey = std::pair<QString, QString>;  // barcode, name

struct PricedLine {
  int goods;
  int bar;
  float price;
  float quantity;
};

QString Digits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QList<double> ReadPeriodProfitBars(store::Database &db, TimeSpan span, const QDate &date) {
  const int bars = BarCount(span, date);
  QString prefix = QString::number(date.year()) + Digits(date.month());
  if (span == TimeSpan::Day) prefix += Digits(date.day());
  QString after = prefix;
  after.back() = QChar(after.back().unicode() + 1);

  QHash<GoodsKey, int> goods;
  QList<PricedLine> lines;
  db.Each(QStringLiteral("SELECT \"单号\", \"条码\", \"商品名称\", \"单价\", \"数量\" FROM %1 "
                         "WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
              .arg(store::Quoted(store::YearTableName(date.year(), store::SaleLinesSuffix))),
          {prefix, after}, [&](const store::Row &row) {
            const QString &number = row[0];
            const int bar = span == TimeSpan::Month ? store::ReadInteger(number.mid(6, 2))
                                                    : HourBar(store::ReadInteger(number.mid(8, 2)));
            if (bar < 1 || bar > bars) return true;
            const GoodsKey key(row[1], row[2]);
            auto known = goods.constFind(key);
            if (known == goods.constEnd()) known = goods.insert(key, int(goods.size()));
            lines.append({*known, bar, store::ReadAmount(row[3]), store::ReadAmount(row[4])});
            return true;
          });
  QList<double> profit(bars, 0.0);
  if (lines.isEmpty()) return profit;

  QList<QList<float>> costs(goods.size());
  db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"进价\" FROM \"库存表\" ORDER BY rowid"), {},
          [&](const store::Row &row) {
            const auto found = goods.constFind(GoodsKey(row[0], row[1]));
            if (found != goods.constEnd()) costs[*found].append(store::ReadAmount(row[2]));
            return true;
          });
  QList<store::MoneySum> sums(bars);
  for (const PricedLine &line : lines) {
    const double price = line.price;
    const double quantity = line.quantity;
    for (const float cost : costs[line.goods]) {
      sums[line.bar - 1].Add(price * quantity - double(cost) * quantity);
    }
  }
  for (int bar = 0; bar < bars; ++bar) profit[bar] = sums[bar].Value();
  return profit;
}

}  // namespace charts
