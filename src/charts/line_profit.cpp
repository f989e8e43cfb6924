/*
 * Works out gross profit per bar from sold lines and the purchase prices now in the stock table.
 * Add gives each distinct pair of barcode and name an index and stores the line with it; AddTo
 * then reads the prices for those goods and adds up the lines. Lines must be added before AddTo or
 * Bars is called, since both compute from what has been gathered so far and keep no result.
 */
#include "charts/line_profit.h"

#include <cstring>

namespace charts {

namespace {

// Up to this many goods each is looked up by its barcode; beyond, one pass over the stock
// table is cheaper.
constexpr size_t LookUpEachUpTo = 64;

// The barcode and name a key was made of.
std::pair<QString, QString> GoodsOfKey(const std::string &key) {
  // GoodsKey wrote the length in the machine's own byte order, so it is copied back the same way.
  // For barcode 690 and name 茶 the key is 4 length bytes, 3 barcode bytes and 3 name bytes.
  quint32 length = 0;
  std::memcpy(&length, key.data(), sizeof length);
  const char *barcode = key.data() + sizeof length;
  return {QString::fromUtf8(barcode, qsizetype(length)),
          QString::fromUtf8(barcode + length, qsizetype(key.size() - sizeof length - length))};
}

}  // namespace

void LineProfits::GoodsKey(QByteArrayView barcode, QByteArrayView name, std::string &key) {
  const quint32 length = quint32(barcode.size());
  key.assign(reinterpret_cast<const char *>(&length), sizeof length);
  // A NULL cell reads as empty, as its text does.
  if (!barcode.isEmpty()) key.append(barcode.data(), size_t(barcode.size()));
  if (!name.isEmpty()) key.append(name.data(), size_t(name.size()));
}

void LineProfits::Add(QByteArrayView barcode, QByteArrayView name, int bar, float price,
                      float quantity) {
  GoodsKey(barcode, name, m_key);
  auto known = m_goods.find(std::string_view(m_key));
  // The index is the map's size before the insertion, so the first goods gets 0 and the indexes
  // have no gaps, as the list in ReadPurchasePrices needs.
  if (known == m_goods.end()) known = m_goods.emplace(m_key, int(m_goods.size())).first;
  m_lines.append({known->second, bar, price, quantity});
}

void LineProfits::Add(const QString &barcode, const QString &name, int bar, float price,
                      float quantity) {
  Add(QByteArrayView(barcode.toUtf8()), QByteArrayView(name.toUtf8()), bar, price, quantity);
}

QList<QList<float>> LineProfits::ReadPurchasePrices(store::Database &db) const {
  // Goods without a stock record keep an empty list, so their lines add nothing to the profit.
  QList<QList<float>> prices(qsizetype(m_goods.size()));
  if (m_goods.size() <= LookUpEachUpTo) {
    for (const auto &[key, goods] : m_goods) {
      const auto [barcode, name] = GoodsOfKey(key);
      db.Each(QStringLiteral("SELECT \"进价\" FROM \"库存表\" WHERE \"条码\" = ?1 AND "
                             "\"商品名称\" = ?2 ORDER BY rowid"),
              {barcode, name}, [&, goods = goods](const store::Row &row) {
                prices[goods].append(store::ReadAmount(row[0]));
                return true;
              });
    }
    return prices;
  }
  std::string key;
  db.EachCells(QStringLiteral("SELECT \"条码\", \"商品名称\", \"进价\" FROM \"库存表\" ORDER BY rowid"),
               {}, [&](const store::Cells &row) {
                 GoodsKey(row.Utf8(0), row.Utf8(1), key);
                 const auto found = m_goods.find(std::string_view(key));
                 if (found != m_goods.end()) {
                   prices[found->second].append(store::ReadAmountUtf8(row.Utf8(2)));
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
    // Widened first, so the products are formed in double rather than float precision.
    const double price = line.price;
    const double quantity = line.quantity;
    for (const float cost : prices[line.goods]) {
      // A line at price 5 and quantity 2, with stock records at 3 and 4, adds 4 and 2, so 6 in
      // all. Bars count from 1 and the list from 0, so bar must lie between 1 and the number of
      // sums.
      sums[line.bar - 1].Add(sign * (price * quantity - double(cost) * quantity));
    }
  }
}

QList<double> LineProfits::Bars(store::Database &db, int bars) const {
  QList<store::MoneySum> sums(bars);
  AddTo(db, sums);
  QList<double> profit;
  profit.reserve(bars);
  for (const store::MoneySum &sum : sums) profit.append(sum.Value());
  return profit;
}

}  // namespace charts
