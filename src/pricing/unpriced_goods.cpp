/*
 * Finds catalogue goods that have no stock record and gives them one that carries a price. The
 * goods travel as text: PricingTargetText packs a catalogue row, PricingTargetFields unpacks it,
 * and PriceGoods takes the resulting columns. PriceGoods checks and inserts in one transaction of
 * its own, while AddStockRecord relies on the caller's.
 */
#include "pricing/unpriced_goods.h"

#include <QSet>

#include "store/separators.h"
#include "summaries/goods_cost.h"
#include "store/value_text.h"

namespace pricing {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// One key per barcode and name; the separator cannot be typed into either.
QString StockKey(const QString &barcode, const QString &name) {
  // Without the separator, barcode "12" with name "3A" and barcode "1" with name "23A" would give
  // the same key.
  return barcode + QChar(0x1F) + name;
}

}  // namespace

bool HasStockRecord(store::Database &db, const QString &barcode, const QString &name) {
  return !db.Query(QStringLiteral("SELECT 1 FROM \"库存表\" WHERE \"条码\" = ?1 AND "
                                  "\"商品名称\" = ?2 LIMIT 1"),
                   {barcode, name})
              .isEmpty();
}

int FindUnpricedGoods(store::Database &db, const QList<QStringList> &catalogueRows) {
  QSet<QString> stocked;
  db.Each(QStringLiteral("SELECT \"条码\",\"商品名称\" FROM \"库存表\""), {},
          [&](const store::Row &record) {
            stocked.insert(StockKey(record.at(0), record.at(1)));
            return true;
          });
  for (int i = 0; i < catalogueRows.size(); ++i) {
    const QStringList &row = catalogueRows.at(i);
    // value() gives an empty text for a column that a short row lacks, so such a row is compared
    // rather than read out of range.
    if (!stocked.contains(StockKey(row.value(BarcodeColumn), row.value(NameColumn)))) return i;
  }
  return -1;
}

QString PricingTargetText(const QStringList &catalogueRow) {
  QString text;
  for (const QString &cell : catalogueRow) text += cell + LineBreak;
  return text;
}

QStringList PricingTargetFields(const QString &targetText) {
  QString packed = targetText;
  packed.replace(LineBreak, store::FieldSeparator);
  const QStringList fields = store::SplitText(packed, store::FieldSeparator);
  // A text with fewer than seventeen pieces, such as an empty label, gives an empty list; a longer
  // list is returned whole, so read it by column position.
  if (fields.size() < CatalogueColumnCount) return {};
  return fields;
}

void AddStockRecord(store::Database &db, const QStringList &fields, const QString &sellingPrice,
                    const QString &purchasePrice, const QString &wholesalePrice) {
  const QString selfSplit =
      fields.value(SplitBarcodeColumn) == QStringLiteral("自条码") ? QStringLiteral("1") : QString();
  db.Exec(QStringLiteral(
              "INSERT INTO \"库存表\" (\"商品类别\",\"品牌商标\",\"条码\",\"代码\",\"商品名称\","
              "\"单位\",\"规格型号\",\"主要参数\",\"参数\",\"进价\",\"售价\",\"批发价\",\"数量\","
              "\"小计\",\"综合进价\",\"自拆分\") "
              "VALUES (?1,?2,?3,'',?4,?5,?6,?7,?8,?9,?10,?11,'','','',?12)"),
          {fields.value(CategoryColumn), fields.value(BrandColumn), fields.value(BarcodeColumn),
           fields.value(NameColumn), fields.value(UnitColumn), fields.value(ModelColumn),
           fields.value(KeyIndicatorColumn), fields.value(IndicatorColumn), purchasePrice,
           sellingPrice, wholesalePrice, selfSplit});
  // Runs after the insert and in the same transaction, so a rollback takes back both.
  summaries::SyncGoodsCost(db, {fields.value(BarcodeColumn), fields.value(NameColumn)});
}

// fields must reach at least the name column, because at() accepts no position outside the list:
// turn away the empty list of PricingTargetFields before calling.
PriceResult PriceGoods(store::Database &db, const QStringList &fields,
                       const QString &sellingPrice, QString *error) {
  PriceResult result = PriceResult::Priced;
  const QString reason = store::RunInTransaction(db, [&] {
    if (HasStockRecord(db, fields.at(BarcodeColumn), fields.at(NameColumn))) {
      // Leaving the lambda here writes nothing and is no failure: reason stays empty and result
      // carries the outcome.
      result = PriceResult::AlreadyPriced;
      return;
    }
    AddStockRecord(db, fields, sellingPrice);
  });
  if (!reason.isEmpty()) {
    if (error) *error = reason;
    return PriceResult::Failed;
  }
  return result;
}

}  // namespace pricing
