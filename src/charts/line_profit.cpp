#include "charts/line_profit.h"

namespace charts {

namespace {

// Up to this many goods each is looked up by its barcode; beyond, one pass over the stock
// table is cheaper.
constexpr qsizetype LookUpEachUpTo = 64;

}  // namespace

void LineProfits::Add(const QString &barcode, const QString &name, int bar, float price,
                      float quantity) {
  const GoodsKey key(barcode, name);
  auto known = m_goods.constFind(key);
  if (known == m_goods.constEnd()) known = m_goods.insert(key, int(m_goods.size()));
  m_lines.append({*known, bar, price, quantity});
}

QList<QList<float>> LineProfits::ReadPurchasePrices(store::Database &db) const {
  QList<QList<float>> prices(m_goods.size());
  if (m_goods.size() <= LookUpEachUpTo) {
    for (auto it = m_goods.constBegin(); it != m_goods.constEnd(); ++it) {
      db.Each(QStringLiteral("SELECT \"进价\" FROM \"库存表\" WHERE \"条码\" = ?1 AND "
                             "\"商品名称\" = ?2 ORDER BY rowid"),
              {it.key().first, it.key().second}, [&](const store::Row &row) {
                prices[it.value()].append(store::ReadAmount(row[0]));
                return true;
              });
    }
    return prices;
  }
  db.EachCells(QStringLiteral("SELECT \"条码\", \"商品名称\", \"进价\" FROM \"库存表\" ORDER BY rowid"),
               {}, [&](const store::Cells &row) {
                 const auto found = m_goods.constFind(GoodsKey(row.Text(0), row.Text(1)));
                 if (found != m_goods.constEnd()) {
                   prices[*found].append(store::ReadAmountUtf8(row.Utf8(2)));
                 }
                 return true;
               });
  return prices;
}

void LineProfits::AddTo(store::Database &db, QList<store::MoneySum> &sums, int sign) const {
  if (m_lines.isEmpty()) return;
  const QList<QList<float>> prices = ReadPurchasePrices(db);
  // The sums are exact, so a busy month's profit keeps its cents.
  for (const Line &line : m_lines) {
    const double price = line.price;
    const double quantity = line.quantity;
    for (const float cost : prices[line.goods]) {
      sums[line.bar - 1].Add(sign * (price * quantity - double(cost) * quantity));
    }
  }
}

}  // namespace charts
