/*
 * Loads the goods for labels in two steps: a selection gives stock records, then Completed drops
 * repeats and fills in catalogue texts, weight units and last printed prices. GoodsOfPurchase
 * turns purchase lines into keys and hands them to GoodsOfKeys, while GoodsChangedSinceLastPrint
 * filters the result of PricedGoods. Rows are read by position, so the column list and the indexes
 * that read it must change together.
 */
#include "labels/label_goods.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "labels/label_records.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "weighed/weighed_goods.h"

namespace labels {

// The zero character keeps "12" + "3A" and "123" + "A" from joining into the same text. The global
// qHash is named with :: because this function hides it inside the namespace.
size_t qHash(const GoodsKey &key, size_t seed) {
  return ::qHash(key.barcode + QChar(0) + key.name, seed);
}

namespace {

// GoodsOfStockRow reads these by index, and the loaders test row[7], the price, themselves; a new
// column belongs at the end.
const QString StockColumns = QStringLiteral(
    "SELECT \"条码\", \"商品名称\", \"商品类别\", \"规格型号\", \"单位\", \"主要参数\", \"参数\", "
    "\"售价\" FROM \"库存表\" ");
// What the goods form puts into 主要参数 when nothing was picked: no name of an indicator.
const QString UnnamedIndicator = QStringLiteral("主要参数");
// Above this many goods the catalogue is read once rather than looked up barcode by barcode.
constexpr int LookUpsAtMost = 200;

LabelGoods GoodsOfStockRow(const store::Row &row) {
  LabelGoods goods;
  goods.barcode = row[0];
  goods.name = row[1];
  goods.category = row[2];
  goods.packingSize = row[3];
  goods.unit = row[4];
  // Without a value there is no caption either, so a label never shows a caption alone. A value
  // "一级" under the unnamed "主要参数" becomes 等级 with 一级.
  if (!row[6].isEmpty()) {
    goods.gradeCaption =
        row[5].isEmpty() || row[5] == UnnamedIndicator ? QStringLiteral("等级") : row[5];
    goods.grade = row[6];
  }
  goods.price = row[7];
  return goods;
}

// The catalogue's texts of a barcode (its first record): 产地, 规格型号, 单位.
struct CatalogueTexts {
  QString origin;
  QString packingSize;
  QString unit;
};

QHash<QString, CatalogueTexts> CatalogueOf(store::Database &db, const QList<LabelGoods> &goods) {
  QHash<QString, CatalogueTexts> found;
  auto keep = [&](const store::Row &row) {
    // The rows come in rowid order, so keeping the first one seen makes the oldest position in the
    // table win, as LIMIT 1 does in the single look-ups.
    if (!found.contains(row[0])) found.insert(row[0], {row[1], row[2], row[3]});
    return true;
  };
  const QString select = QStringLiteral(
      "SELECT \"商品条码\", \"产地\", \"规格型号\", \"单位\" FROM \"商品基本信息\" ");
  // The full read also brings in barcodes that no goods here has; that is harmless, as Completed
  // looks up by barcode.
  if (goods.size() > LookUpsAtMost) {
    db.Each(select + QStringLiteral("ORDER BY rowid"), {}, keep);
    return found;
  }
  // Kept apart from found, so that a barcode the catalogue lacks is not asked for again when
  // several goods share it.
  QSet<QString> asked;
  for (const LabelGoods &g : goods) {
    if (asked.contains(g.barcode)) continue;
    asked.insert(g.barcode);
    db.Each(select + QStringLiteral("WHERE \"商品条码\" = ?1 ORDER BY rowid LIMIT 1"), {g.barcode},
            keep);
  }
  return found;
}

// Each goods once (its first stock record), completed from the catalogue, the weighed goods
// and the labels printed.
QList<LabelGoods> Completed(store::Database &db, const QList<LabelGoods> &records) {
  QList<LabelGoods> goods;
  QSet<GoodsKey> seen;
  // The order of records is kept and the first of equal keys wins, so callers must pass them in
  // the order that should decide.
  for (const LabelGoods &g : records) {
    const GoodsKey key{g.barcode, g.name};
    if (seen.contains(key)) continue;
    seen.insert(key);
    goods.append(g);
  }
  const QHash<QString, CatalogueTexts> catalogue = CatalogueOf(db, goods);
  QHash<QString, weighed::WeightUnit> weighedUnits;
  for (const weighed::WeighedGoods &w : weighed::AllWeighedGoods(db)) {
    weighedUnits.insert(w.barcode, w.unit);
  }
  const QHash<GoodsKey, QString> printed = LastPrintedPrices(db);
  for (LabelGoods &g : goods) {
    // An unknown barcode gives empty texts here, which leaves the origin empty and the stock
    // record's own texts untouched.
    const CatalogueTexts texts = catalogue.value(g.barcode);
    g.origin = texts.origin;
    if (g.packingSize.isEmpty()) g.packingSize = texts.packingSize;
    if (g.unit.isEmpty()) g.unit = texts.unit;
    // This must follow the filling in of the unit: for weighed goods the weight unit replaces
    // whatever the stock record or the catalogue says.
    if (weighedUnits.contains(g.barcode)) {
      g.weighed = true;
      g.unit = weighed::UnitText(weighedUnits.value(g.barcode));
    }
    g.lastPrinted = printed.value({g.barcode, g.name});
  }
  return goods;
}

// where becomes part of the SQL text, so values belong in params. Unpriced rows are dropped here
// because a condition such as the category's does not exclude them.
QList<LabelGoods> StockGoods(store::Database &db, const QString &where,
                             const QVariantList &params) {
  QList<LabelGoods> records;
  db.Each(StockColumns + where + QStringLiteral(" ORDER BY rowid"), params,
          [&](const store::Row &row) {
            if (!row[7].isEmpty()) records.append(GoodsOfStockRow(row));
            return true;
          });
  return records;
}

}  // namespace

QList<LabelGoods> PricedGoods(store::Database &db) {
  return Completed(db, StockGoods(db, QStringLiteral("WHERE \"售价\" <> ''"), {}));
}

QList<LabelGoods> GoodsOfCategory(store::Database &db, const QString &category) {
  return Completed(db, StockGoods(db, QStringLiteral("WHERE \"商品类别\" = ?1"), {category}));
}

QList<LabelGoods> GoodsOfKeys(store::Database &db, const QList<GoodsKey> &keys) {
  QList<LabelGoods> records;
  if (keys.size() > LookUpsAtMost) {
    // Many goods: one walk over the stock instead of a look-up each.
    QHash<GoodsKey, LabelGoods> first;
    db.Each(StockColumns + QStringLiteral("ORDER BY rowid"), {}, [&](const store::Row &row) {
      const GoodsKey key{row[0], row[1]};
      // Unpriced records are kept too, so goods whose first record has no price are left out, just
      // as in the look-ups below.
      if (!first.contains(key)) first.insert(key, GoodsOfStockRow(row));
      return true;
    });
    // Walking keys rather than the hash keeps the caller's order, since a QHash has none of its
    // own.
    for (const GoodsKey &key : keys) {
      const auto found = first.constFind(key);
      if (found != first.cend() && !found->price.isEmpty()) records.append(*found);
    }
    return Completed(db, records);
  }
  for (const GoodsKey &key : keys) {
    // The first stock record of the goods prices it, priced or not.
    const store::Rows rows = db.Query(
        StockColumns +
            QStringLiteral("WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
        {key.barcode, key.name});
    if (!rows.isEmpty() && !rows.first()[7].isEmpty())
      records.append(GoodsOfStockRow(rows.first()));
  }
  return Completed(db, records);
}

QList<LabelGoods> GoodsChangedSinceLastPrint(store::Database &db) {
  QList<LabelGoods> changed;
  for (const LabelGoods &g : PricedGoods(db)) {
    // Both prices are compared as numbers of thousandths, so "12.5" and "12.50" both count as
    // 12500 and call for no new label. The test for an empty text comes first and takes in goods
    // that were never printed.
    if (g.lastPrinted.isEmpty() ||
        store::ReadThousandths(g.lastPrinted) != store::ReadThousandths(g.price)) {
      changed.append(g);
    }
  }
  return changed;
}

QStringList LabelCategories(store::Database &db) {
  QStringList categories;
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT DISTINCT \"商品类别\" FROM \"库存表\" WHERE \"售价\" <> '' "
                               "AND \"商品类别\" <> ''"))) {
    categories.append(row[0]);
  }
  // QString compares by character code, so Chinese names are not in pinyin order.
  std::sort(categories.begin(), categories.end());
  return categories;
}

QList<PurchaseChoice> PurchasesOfYear(store::Database &db, int year) {
  QList<PurchaseChoice> purchases;
  // A table name cannot be a bound parameter, so it is quoted and joined into the SQL.
  const QString table = store::Quoted(store::YearTableName(year, store::PurchasesSuffix));
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT \"自动单号\", \"供货商\", \"录入时间\", "
                               "\"品类数\" FROM ") +
                table + QStringLiteral(" ORDER BY rowid DESC"))) {
    purchases.append({row[0], row[1], row[2], row[3]});
  }
  return purchases;
}

QList<LabelGoods> GoodsOfPurchase(store::Database &db, int year, const QString &autoNumber) {
  QList<GoodsKey> keys;
  const QString table = store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix));
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT \"条码\", \"商品名称\" FROM ") + table +
                    QStringLiteral(" WHERE \"自动单号\" = ?1 ORDER BY rowid"),
                {autoNumber})) {
    const GoodsKey key{row[0], row[1]};
    // A list instead of a set keeps the line order: lines A, B, A give A, B. The search is linear,
    // so the cost grows with the square of the number of different goods.
    if (!keys.contains(key)) keys.append(key);
  }
  return GoodsOfKeys(db, keys);
}

}  // namespace labels
