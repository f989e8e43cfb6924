#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "promotions/line_pricing.h"
#include "promotions/promotion.h"
#include "store/database.h"

// The promotions of the day as the counter prices with them: read once from 活动表 and
// kept with an index by barcode and category, so a scanned line costs no read of 活动表.
// Refresh reads them again; the sale page does when promotions change, when the minute
// turns and at checkout.
namespace promotions {

class CounterPricing {
 public:
  explicit CounterPricing(store::Database &db) : m_db(db) {}

  // Reads the promotions of moment's day; prices are then for moment. Throws DbError.
  void Refresh(const QDateTime &moment);
  const QDateTime &Moment() const { return m_moment; }
  // How many promotions of the day are kept (running at some hour of it).
  int Count() const { return int(m_promotions.size()); }

  // The line priced at the member's rate and the best promotion in force for its goods.
  PricedLine PriceLine(const QString &barcode, const QString &name, const QString &sellingPrice,
                       const QString &quantity, int ratePercent);
  // The best 满减 in force for the lines, each given with its barcode and name.
  std::optional<SpendSaving> SpendSavingOf(QList<SpendLine> lines,
                                           const QList<QString> &names);

 private:
  // The stock category of the goods, read (by the barcode index) only while a category
  // promotion runs, and kept until the next refresh.
  QString CategoryOf(const QString &barcode, const QString &name);
  void Offer(int index, QList<const Promotion *> &offers) const;

  store::Database &m_db;
  QDateTime m_moment;
  QList<Promotion> m_promotions;
  QHash<QString, QList<int>> m_byBarcode;
  QHash<QString, QList<int>> m_byCategory;
  QList<int> m_wholeShop;
  QHash<QString, QString> m_categories;
};

}  // namespace promotions
