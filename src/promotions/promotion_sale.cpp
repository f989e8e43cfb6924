/*
 * Turns a sale's priced lines and its spend saving into the texts and records checkout stores.
 * ChargeOf gathers them first, without touching the database; WritePromotionSales then inserts the
 * records once the sale has its number and time.
 */
#include "promotions/promotion_sale.h"

#include "figures/promotion_names.h"
#include "store/value_text.h"

namespace promotions {

// Stops at the first name that does not fit, even if a later one would. With 26 characters
// allowed, 25 already used leave room for "等", while 26 are returned without it.
QString DiscountItemsText(const QStringList &names) {
  const QString separator = QStringLiteral("、");
  const QString more = QStringLiteral("等");
  QString text;
  for (const QString &name : names) {
    const QString joined = text.isEmpty() ? name : text + separator + name;
    if (joined.size() <= DiscountItemsLength) {
      text = joined;
      continue;
    }
    if (text.isEmpty()) return name.left(DiscountItemsLength);
    return text.size() + more.size() <= DiscountItemsLength ? text + more : text;
  }
  return text;
}

std::optional<PromotionCharge> ChargeOf(const QList<PromotedLine> &lines,
                                        const std::optional<SpendSaving> &spend) {
  PromotionCharge charge;
  QStringList names;
  store::MoneySum total;
  for (const PromotedLine &line : lines) {
    // Lines without a promotion or without a positive saving leave no name, amount or record.
    if (line.priced.promotion.isEmpty() || line.priced.saving <= 0) continue;
    if (!names.contains(line.priced.promotion)) names.append(line.priced.promotion);
    total.Add(line.priced.saving);
    charge.records.append({line.priced.promotion, line.barcode, line.name,
                           store::IntegerText(store::Truncate(store::ReadAmount(line.quantity))),
                           line.priced.subtotal, store::MoneyText(line.priced.saving)});
  }
  if (spend) {
    if (!names.contains(spend->name)) names.append(spend->name);
    total.Add(spend->saving);
    // A spend saving belongs to no single product, so barcode and name stay empty. The amount is
    // what was paid after it: 100 spent with 20 saved is recorded as 80.
    charge.records.append({spend->name, QString(), QString(), store::IntegerText(spend->quantity),
                           store::MoneyText(spend->spent - spend->saving),
                           store::MoneyText(spend->saving)});
  }
  if (charge.records.isEmpty()) return std::nullopt;
  charge.items = DiscountItemsText(names);
  charge.amount = store::MoneyText(total.Value());
  return charge;
}

void WritePromotionSales(store::Database &db, const PromotionCharge &charge,
                         const QString &saleNumber, const QDateTime &time) {
  // Each distinct name is looked up once per sale, so ten lines under one promotion need one
  // lookup.
  QHash<QString, QString> nowNames;
  for (const PromotionSaleRecord &r : charge.records) {
    // The promotion may have been renamed since the sale was priced: its record goes under
    // the name it has now, read in the sale's own transaction.
    auto name = nowNames.constFind(r.promotion);
    if (name == nowNames.constEnd()) {
      name = nowNames.insert(r.promotion, figures::CurrentPromotionName(db, r.promotion));
    }
    // The empty barcode and name of a spend saving are stored as NULL.
    db.Exec(QStringLiteral("INSERT INTO \"活动销售\" (\"活动名称\", \"单号\", \"时间\", \"条码\", "
                           "\"商品名称\", \"数量\", \"金额\", \"优惠\") VALUES (?1, ?2, ?3, ?4, "
                           "?5, ?6, ?7, ?8)"),
            {name.value(), saleNumber, store::DateTimeText(time),
             r.barcode.isEmpty() ? QVariant() : QVariant(r.barcode),
             r.name.isEmpty() ? QVariant() : QVariant(r.name), r.quantity, r.amount, r.saving});
  }
}

}  // namespace promotions
