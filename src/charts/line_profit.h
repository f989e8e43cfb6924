#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/database.h"
#include "store/value_text.h"

// The profit series' one pricing rule: a sold (or returned) line counts once per stock record
// of its goods (barcode and name), at that record's 进价 of today.
namespace charts {

class LineProfits {
 public:
  // A line of the given bar (counted from 1), its goods as stored (UTF-8), so a walk over a
  // month of lines makes no texts for them.
  void Add(QByteArrayView barcode, QByteArrayView name, int bar, float price, float quantity);
  void Add(const QString &barcode, const QString &name, int bar, float price, float quantity);
  bool IsEmpty() const { return m_lines.isEmpty(); }
  // Adds sign times each line's profit to the sum of its bar; sums holds one per bar.
  void AddTo(store::Database &db, QList<store::MoneySum> &sums, int sign = 1) const;
  // The profit of each of bars bars.
  QList<double> Bars(store::Database &db, int bars) const;

 private:
  struct Line {
    int goods;  // index into the goods met so far
    int bar;
    float price;
    float quantity;
  };
  // A goods' barcode and name as one byte string, the barcode's length first, so no two
  // pairs make the same key.
  static void GoodsKey(QByteArrayView barcode, QByteArrayView name, std::string &key);
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // Today's 进价 of every stock record of each goods met, in table order.
  QList<QList<float>> ReadPurchasePrices(store::Database &db) const;

  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> m_goods;
  std::string m_key;  // the key being looked up, kept so its bytes are not allocated per line
  QList<Line> m_lines;
};

}  // namespace charts
