#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

#include "store/database.h"
#include "store/value_text.h"

// The profit series' one pricing rule: a sold (or returned) line counts once per stock record
// of its goods (barcode and name), at that record's 进价 of today.
namespace charts {

class LineProfits {
 public:
  // A line of the given bar (counted from 1).
  void Add(const QString &barcode, const QString &name, int bar, float price, float quantity);
  bool IsEmpty() const { return m_lines.isEmpty(); }
  // Adds sign times each line's profit to the sum of its bar; sums holds one per bar.
  void AddTo(store::Database &db, QList<store::MoneySum> &sums, int sign = 1) const;

 private:
  using GoodsKey = std::pair<QString, QString>;  // barcode, name
  struct Line {
    int goods;  // index into the goods met so far
    int bar;
    float price;
    float quantity;
  };
  // Today's 进价 of every stock record of each goods met, in table order.
  QList<QList<float>> ReadPurchasePrices(store::Database &db) const;

  QHash<GoodsKey, int> m_goods;
  QList<Line> m_lines;
};

}  // namespace charts
