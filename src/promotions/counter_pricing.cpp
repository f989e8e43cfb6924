/*
 * Refresh loads one day's promotions and files their list positions by what they cover. Pricing a
 * line or a sale then turns those positions into the offers in force at the refreshed moment and
 * hands them to the line_pricing functions, which pick the cheapest. Refresh must come first,
 * because without it there are no promotions and the moment is unset.
 */
#include "promotions/counter_pricing.h"

#include "promotions/promotion_records.h"

namespace promotions {

void CounterPricing::Refresh(const QDateTime &moment) {
  // Read into a local first: if the read throws, the moment, promotions and indexes of the
  // previous refresh stay intact and consistent.
  QList<Promotion> promotions = PromotionsOfDay(m_db, moment.date());
  m_moment = moment;
  m_promotions = std::move(promotions);
  m_byBarcode.clear();
  m_byCategory.clear();
  m_wholeShop.clear();
  m_categories.clear();
  for (int i = 0; i < m_promotions.size(); ++i) {
    const Promotion &p = m_promotions[i];
    if (p.scope == WholeShop) {
      m_wholeShop.append(i);
    } else if (p.scope == WholeCategory) {
      m_byCategory[p.category].append(i);
    } else {
      for (const QString &barcode : p.barcodes) m_byBarcode[barcode].append(i);
    }
  }
}

void CounterPricing::Offer(int index, QList<const Promotion *> &offers) const {
  const Promotion &p = m_promotions[index];
  // The kept list holds the whole day's promotions, so hours are tested here. The pointer leads
  // into m_promotions and must not outlive the next Refresh.
  if (p.RunsAt(m_moment)) offers.append(&p);
}

QString CounterPricing::CategoryOf(const QString &barcode, const QString &name) {
  if (m_byCategory.isEmpty()) return {};
  // The separator keeps pairs apart that would otherwise join alike, such as "12" + "3A" and "123"
  // + "A".
  const QString key = barcode + QChar(0x1f) + name;
  const auto found = m_categories.constFind(key);
  if (found != m_categories.constEnd()) return *found;
  const QString category = m_db.Scalar(
      QStringLiteral("SELECT \"商品类别\" FROM \"库存表\" WHERE \"条码\" = ?1 AND "
                     "\"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {barcode, name});
  // An empty category is remembered too, so goods without one are not looked up again for each
  // scan.
  m_categories.insert(key, category);
  return category;
}

PricedLine CounterPricing::PriceLine(const QString &barcode, const QString &name,
                                     const QString &sellingPrice, const QString &quantity,
                                     int ratePercent) {
  QList<const Promotion *> offers;
  for (int i : m_byBarcode.value(barcode)) Offer(i, offers);
  const QString category = CategoryOf(barcode, name);
  if (!category.isEmpty()) {
    for (int i : m_byCategory.value(category)) Offer(i, offers);
  }
  return BestLinePrice(sellingPrice, quantity, ratePercent, offers);
}

std::optional<SpendSaving> CounterPricing::SpendSavingOf(QList<SpendLine> lines,
                                                         const QList<QString> &names) {
  QList<const Promotion *> offers;
  for (int i = 0; i < m_promotions.size(); ++i) {
    if (m_promotions[i].kind == SpendAndSave) Offer(i, offers);
  }
  if (offers.isEmpty()) return std::nullopt;
  // Names pair with lines by position, and the shorter list ends the loop. The lines were passed
  // by value, so the caller's copies keep their categories.
  for (int k = 0; k < lines.size() && k < names.size(); ++k) {
    lines[k].category = CategoryOf(lines[k].barcode, names[k]);
  }
  return BestSpendSaving(lines, offers);
}

}  // namespace promotions
