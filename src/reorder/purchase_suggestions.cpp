/*
 * Works out which goods to reorder, how much of each and from which supplier. PurchaseSuggestions
 * walks the stock table once, taking the quantity from the goods' levels where they are set and
 * otherwise from recent sales through QuantityForCover. Suppliers are filled in afterwards from
 * the yearly purchase tables, and the list is then sorted by them. The cover days come in as a
 * parameter; the functions that read and store the shop's choice stand apart from the calculation.
 */
#include "reorder/purchase_suggestions.h"

#include <QRegularExpression>
#include <algorithm>

#include "figures/goods_sold.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/shop_settings.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"

namespace reorder {

namespace {

// The years of the shop's purchases, earliest first.
QList<int> PurchaseYears(store::Database &db) {
  QList<int> years;
  // Four digits and then exactly the purchases suffix, so tables of other kinds that also start
  // with a year are passed over.
  static const QRegularExpression yearTable(QStringLiteral("^(\\d{4})(.+)$"));
  for (const QString &table : db.Tables()) {
    const QRegularExpressionMatch match = yearTable.match(table);
    if (match.hasMatch() && match.captured(2) == store::PurchasesSuffix) {
      years.append(match.captured(1).toInt());
    }
  }
  std::sort(years.begin(), years.end());
  return years;
}

// The supplier of each goods' newest purchase, over every year's purchases.
QHash<GoodsKey, QString> NewestSuppliers(store::Database &db, const QList<int> &years) {
  QHash<GoodsKey, QString> suppliers;
  for (const int year : years) {
    // A year can have purchases without a lines table; it is skipped, and suppliers found in
    // earlier years stay.
    if (!db.TableExists(store::YearTableName(year, store::PurchaseLinesSuffix))) continue;
    // Each purchase's supplier once, then its lines in table order: the last one wins.
    QHash<QString, QString> supplierOf;
    db.Each(QStringLiteral("SELECT \"自动单号\", \"供货商\" FROM %1")
                .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
            {}, [&](const store::Row &row) {
              supplierOf.insert(row[0], row[1]);
              return true;
            });
    db.EachCells(QStringLiteral("SELECT \"自动单号\", \"条码\", \"商品名称\" FROM %1 ORDER BY rowid")
                     .arg(store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
                 {}, [&](const store::Cells &line) {
                   const auto supplier = supplierOf.constFind(line.Text(0));
                   // A line whose purchase has no heading row is ignored, so it cannot wipe out a
                   // supplier already found.
                   if (supplier != supplierOf.constEnd()) {
                     // Overwrites any earlier entry. This gives the newest supplier only because
                     // years run upwards and lines come by rowid; changing either order changes
                     // the result.
                     suppliers.insert(GoodsKey(line.Text(1), line.Text(2)), *supplier);
                   }
                   return true;
                 });
  }
  return suppliers;
}

// The same for one goods: its newest line, newest year first.
QString NewestSupplierOf(store::Database &db, const QList<int> &years, const GoodsKey &goods) {
  // Stops at the first year with a matching line, so goods bought recently cost few queries; goods
  // never bought go through every year and return empty.
  for (auto year = years.crbegin(); year != years.crend(); ++year) {
    const store::Rows found = db.Query(
        QStringLiteral("SELECT h.\"供货商\" FROM %1 l JOIN %2 h ON h.\"自动单号\" = l.\"自动单号\" "
                       "WHERE l.\"条码\" = ?1 AND l.\"商品名称\" = ?2 ORDER BY l.rowid DESC LIMIT 1")
            .arg(store::Quoted(store::YearTableName(*year, store::PurchaseLinesSuffix)),
                 store::Quoted(store::YearTableName(*year, store::PurchasesSuffix))),
        {goods.first, goods.second});
    if (!found.isEmpty()) return found.first().value(0);
  }
  return {};
}

}  // namespace

qint64 Suggestion::Amount() const { return weighed::ChargeOfWeight(price, quantity); }

qint64 QuantityForCover(qint64 sold, int coverDays, qint64 stock, bool weighed) {
  if (sold <= 0 || coverDays <= 0) return 0;
  // Rounded up: a goods that sold at all is never proposed as nothing for want of a gram.
  qint64 need = (sold * coverDays + VelocityDays - 1) / VelocityDays - stock;
  if (need <= 0) return 0;
  if (!weighed) need = (need + 999) / 1000 * 1000;
  return need;
}

int ReadCoverDays(const QString &typed) {
  static const QRegularExpression days(QStringLiteral("^\\d{1,3}$"));
  // Full-width digits are accepted as well. At most three digits pass the pattern, so toInt cannot
  // overflow; 0 can mean refusal because it is never a valid choice.
  const QString plain = store::HalfWidth(typed).trimmed();
  if (!days.match(plain).hasMatch()) return 0;
  const int value = plain.toInt();
  return value >= 1 && value <= MostCoverDays ? value : 0;
}

int StoredCoverDays(store::Database &db) {
  // A setting that is missing or unreadable counts as not chosen and gives the default.
  const int days = ReadCoverDays(store::ReadShopSetting(db, CoverDaysSetting).value_or(QString()));
  return days > 0 ? days : DefaultCoverDays;
}

void StoreCoverDays(store::Database &db, int days) {
  if (StoredCoverDays(db) != days) store::WriteShopSetting(db, CoverDaysSetting, QString::number(days));
}

QList<Suggestion> PurchaseSuggestions(store::Database &db, const QDate &today, int coverDays,
                                      qsizetype lookUpAlone) {
  const QHash<GoodsKey, StockLevel> levels = ReadStockLevels(db);
  const QHash<figures::SoldGoods, qint64> sold =
      figures::SoldQuantities(db, today.addDays(1 - VelocityDays), today);
  const QSet<QString> weighedBarcodes = weighed::WeighedBarcodes(db);
  QList<Suggestion> suggestions;
  db.EachCells(QStringLiteral("SELECT \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", \"单位\", "
                              "\"规格型号\", \"进价\", \"数量\" FROM \"库存表\" ORDER BY rowid"),
               {}, [&](const store::Cells &stock) {
                 const GoodsKey key(stock.Text(2), stock.Text(3));
                 Suggestion s;
                 s.stock = store::ReadThousandths(stock.Text(7));
                 s.level = levels.value(key);
                 s.sold = sold.value(key);
                 if (s.level.IsSet()) {
                   // Goods with any level set never fall back to sales. Stock equal to the lower
                   // level is not proposed, nor are goods with only an upper level.
                   if (!s.level.lower || s.stock >= *s.level.lower) return true;
                   s.quantity = s.level.FillTo() - s.stock;
                   s.reason = BelowLevelReason;
                 } else {
                   s.quantity = QuantityForCover(s.sold, coverDays, s.stock,
                                                 weighedBarcodes.contains(key.first));
                   s.reason = SalesReason;
                 }
                 if (s.quantity <= 0) return true;
                 s.category = stock.Text(0);
                 s.brand = stock.Text(1);
                 s.barcode = key.first;
                 s.name = key.second;
                 s.unit = stock.Text(4);
                 s.packingSize = stock.Text(5);
                 s.price = store::ReadThousandths(stock.Text(6));
                 suggestions.append(s);
                 return true;
               });
  if (suggestions.isEmpty()) return suggestions;
  const QList<int> years = PurchaseYears(db);
  if (suggestions.size() > lookUpAlone) {
    const QHash<GoodsKey, QString> suppliers = NewestSuppliers(db, years);
    for (Suggestion &s : suggestions) s.supplier = suppliers.value(GoodsKey(s.barcode, s.name));
  } else {
    for (Suggestion &s : suggestions) s.supplier = NewestSupplierOf(db, years, {s.barcode, s.name});
  }
  // Grouped by supplier; goods nobody sold the shop come last.
  std::stable_sort(suggestions.begin(), suggestions.end(),
                   [](const Suggestion &a, const Suggestion &b) {
                     // Emptiness is compared first, because an empty name would otherwise sort
                     // before all others. The stable sort keeps the stock table's order within a
                     // supplier.
                     if (a.supplier.isEmpty() != b.supplier.isEmpty()) return b.supplier.isEmpty();
                     return a.supplier < b.supplier;
                   });
  return suggestions;
}

}  // namespace reorder
