/*
 * Collects what the shop holds for a list of barcodes into one hash. It is seeded with an empty
 * entry per barcode, then filled from the catalogue and stock tables in batches of bound values,
 * and last from the weighed goods. The callbacks write into the hash as rows arrive, so table
 * order decides which record comes first.
 */
#include "imports/stored_goods.h"

#include "masterdata/table_columns.h"

namespace imports {

namespace {

// Barcodes per statement: well under every engine's limit of bound values.
constexpr qsizetype BarcodesPerStatement = 500;

// Numbered from one to match the order of the bound values: a count of 3 gives "?1,?2,?3".
QString Marks(qsizetype count) {
  QStringList marks;
  for (qsizetype i = 1; i <= count; ++i) marks.append(QStringLiteral("?%1").arg(i));
  return marks.join(QLatin1Char(','));
}

}  // namespace

// The pointer is into the stock list, so it holds while that list is unchanged; null means no
// record has exactly this name.
const StoredStock *StoredGoods::StockNamed(const QString &name) const {
  for (const StoredStock &record : stock) {
    if (record.name == name) return &record;
  }
  return nullptr;
}

QHash<QString, StoredGoods> ReadStoredGoods(store::Database &db, const QStringList &barcodes) {
  QHash<QString, StoredGoods> goods;
  for (const QString &barcode : barcodes) goods.insert(barcode, StoredGoods());
  const QString catalogueColumns =
      masterdata::QuotedColumnList(masterdata::ColumnNames(QStringLiteral("商品基本信息")));
  for (qsizetype from = 0; from < barcodes.size(); from += BarcodesPerStatement) {
    const QStringList part = barcodes.mid(from, BarcodesPerStatement);
    QVariantList values;
    for (const QString &barcode : part) values.append(barcode);
    db.Each(QStringLiteral("SELECT %1 FROM \"商品基本信息\" WHERE \"商品条码\" IN (%2) ORDER BY rowid")
                .arg(catalogueColumns, Marks(part.size())),
            values, [&](const store::Row &record) {
              StoredGoods &stored = goods[record.value(2)];
              // Rows come in rowid order, so the earliest record of a barcode is kept and later
              // ones are passed over.
              if (stored.catalogue.isEmpty()) stored.catalogue = record;
              return true;
            });
    db.Each(QStringLiteral("SELECT \"条码\",\"商品名称\",\"单位\",\"规格型号\",\"进价\",\"售价\","
                           "\"批发价\",\"数量\" FROM \"库存表\" WHERE \"条码\" IN (%1) ORDER BY rowid")
                .arg(Marks(part.size())),
            values, [&](const store::Row &record) {
              goods[record.value(0)].stock.append({record.value(1), record.value(2), record.value(3),
                                                   record.value(4), record.value(5), record.value(6),
                                                   record.value(7)});
              return true;
            });
  }
  // A shop weighs few goods: all of them are read at once.
  for (const weighed::WeighedGoods &weighing : weighed::AllWeighedGoods(db)) {
    // Looked up with find, since operator[] would add entries for weighed goods outside the batch.
    if (const auto found = goods.find(weighing.barcode); found != goods.end()) {
      found->weighing = weighing;
    }
  }
  return goods;
}

}  // namespace imports
