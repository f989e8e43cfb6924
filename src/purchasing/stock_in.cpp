/*
 * Turns one purchase line into database writes, building the SQL column list and the bound values
 * side by side so that position ties each value to its column. WritePurchaseDetail inserts the
 * line record and then refreshes the catalogue through TouchCatalogue. StockIn works separately on
 * the stock table: it reads the old record, adds the quantity, averages the price with
 * WeightedPrice, writes the result and finally has the goods' cost synchronised. Nothing is kept
 * between calls; the database carries all state.
 */
#include "purchasing/stock_in.h"

#include <cmath>

#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"
#include "summaries/goods_cost.h"

namespace purchasing {

namespace {

// Indexed directly by the line's column number in TouchCatalogue, so the order here must follow
// the line's columns from CategoryColumn to SpecColumn.
const char *const CatalogueColumns[] = {"商品类别", "品牌商标", "商品条码",
                                        "商品名称", "单位",     "规格型号"};
const char *const StockTextColumns[] = {"商品类别", "品牌商标", "条码", "商品名称",
                                        "单位",     "规格型号", "主要参数", "参数"};
// Entry i names the table column that receives line.value(i). Inserting or moving a name shifts
// every later value into the wrong column. The first eight agree with StockTextColumns.
const char *const DetailColumns[] = {"商品类别", "品牌商标", "条码",     "商品名称", "单位",
                                     "规格型号", "主要参数", "参数",     "进价",     "零售价",
                                     "批发价",   "数量",     "生产日期", "小计"};

QString Name(const char *column) { return store::Quoted(QString::fromUtf8(column)); }

}  // namespace

void WritePurchaseDetail(store::Database &db, const QString &lineTable, const QString &autoNumber,
                         const QString &manualNumber, const PurchaseLine &line) {
  QStringList columns = {Name("自动单号"), Name("单号")};
  QVariantList values = {autoNumber, manualNumber};
  for (int i = 0; i < int(std::size(DetailColumns)); ++i) {
    columns.append(Name(DetailColumns[i]));
    values.append(line.value(i));
  }
  // The gift column is named only for gifts; other lines leave it to the table's default.
  if (IsGift(line)) {
    columns.append(Name("赠品"));
    values.append(QStringLiteral("1"));
  }
  QStringList marks;
  for (int i = 1; i <= columns.size(); ++i) marks.append(QStringLiteral("?%1").arg(i));
  db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(store::Quoted(lineTable), columns.join(QLatin1Char(',')),
                   marks.join(QLatin1Char(','))),
          values);
  TouchCatalogue(db, line);
}

void TouchCatalogue(store::Database &db, const PurchaseLine &line) {
  const QString barcode = line.value(BarcodeColumn);
  // With duplicate barcodes the lowest rowid wins, so repeated purchases keep updating the same
  // record.
  const QString record = db.Scalar(
      QStringLiteral("SELECT rowid FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 ORDER BY rowid LIMIT 1"),
      {barcode});
  if (record.isEmpty()) {
    db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品条码\",\"商品名称\") VALUES (?1,?2)"),
            {barcode, line.value(NameColumn)});
    return;
  }
  QStringList sets;
  QVariantList values;
  for (int column = CategoryColumn; column <= SpecColumn; ++column) {
    // An empty cell is skipped so that it can't erase what the catalogue already holds.
    if (line.value(column).isEmpty()) continue;
    values.append(line.value(column));
    // The number is taken after the append, so skipped columns leave no gap: with only name and
    // packing filled the marks are ?1 and ?2, and the rowid becomes ?3.
    sets.append(QStringLiteral("%1 = ?%2").arg(Name(CatalogueColumns[column])).arg(values.size()));
  }
  if (sets.isEmpty()) return;
  values.append(record.toLongLong());
  db.Exec(QStringLiteral("UPDATE \"商品基本信息\" SET %1 WHERE rowid = ?%2")
              .arg(sets.join(QLatin1Char(',')))
              .arg(values.size()),
          values);
}

// For example, 10 at 4 added to 5 at 3 gives (40 + 15) / 15 = 3.67 after rounding. The sums run in
// double and narrow to float only at the end.
float WeightedPrice(float price, float quantity, float oldPrice, float oldQuantity) {
  const double weight = double(quantity) + double(oldQuantity);
  const double average =
      (double(price) * double(quantity) + double(oldPrice) * double(oldQuantity)) / weight;
  // The division above may already have been by zero; in floating point that yields infinity or
  // NaN, which is discarded here in favour of the line's own price.
  if (oldQuantity <= 0 || weight == 0 || !std::isfinite(average)) {
    return float(store::RoundTo(price, 2));
  }
  return float(store::RoundTo(average, 2));
}

bool StockIn(store::Database &db, const PurchaseLine &line, bool keepPrices) {
  const QString price = line.value(PriceColumn);
  const QString quantity = line.value(QuantityColumn);
  // Barcode and name must both match, so the same barcode under another name gets a stock record
  // of its own.
  const store::Rows found = db.Query(
      QStringLiteral("SELECT rowid,\"进价\",\"数量\",\"售价\",\"批发价\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {line.value(BarcodeColumn), line.value(NameColumn)});
  const QString oldPrice = found.isEmpty() ? QString() : found.first().value(1);
  const QString oldQuantity = found.isEmpty() ? QString() : found.first().value(2);

  // Weighed goods come in by their weight to the gram, goods by the piece by whole numbers.
  const bool weighedGoods = weighed::WeighedGoodsOf(db, line.value(BarcodeColumn)).has_value();
  // The unit of newQuantity depends on the branch: thousandths for weighed goods, whole pieces
  // otherwise. The piece sum is widened to 64 bits before it is added, then clamped to the integer
  // range.
  const qint64 newQuantity =
      weighedGoods ? weighed::LineQuantityThousandths(oldQuantity, true) +
                         weighed::LineQuantityThousandths(quantity, true)
                   : store::ClampToInteger(qint64(store::ReadInteger(oldQuantity)) +
                                           store::ReadInteger(quantity));
  const QString newQuantityText =
      weighedGoods ? weighed::QuantityText(newQuantity) : store::IntegerText(newQuantity);
  const float weighted = WeightedPrice(store::ReadAmount(price), store::ReadAmount(quantity),
                                       store::ReadAmount(oldPrice), store::ReadAmount(oldQuantity));
  // Brings thousandths back to whole units before pricing: 2500 becomes 2.5, which at a weighted
  // price of 4 gives a stock value of 10.
  const double units = weighedGoods ? double(newQuantity) / 1000.0 : double(newQuantity);
  const QString value = store::NumberText(store::RoundTo(units * double(weighted), 2));

  QStringList columns;
  QVariantList values;
  for (int i = 0; i < int(std::size(StockTextColumns)); ++i) {
    columns.append(Name(StockTextColumns[i]));
    values.append(line.value(i));
  }
  // A gift line is not paid for: it leaves the purchase price of goods already in stock.
  if (found.isEmpty() || !IsGift(line)) {
    columns.append(Name("进价"));
    values.append(price);
  }
  const QString storedRetail = found.isEmpty() ? QString() : found.first().value(3);
  const QString storedWholesale = found.isEmpty() ? QString() : found.first().value(4);
  // Compared as text with the values read before the write. For a new record the stored texts are
  // empty, so any filled-in price counts as different.
  const bool pricesDiffer = line.value(RetailColumn) != storedRetail ||
                            line.value(WholesaleColumn) != storedWholesale;
  if (!keepPrices) {
    columns << Name("售价") << Name("批发价");
    values << line.value(RetailColumn) << line.value(WholesaleColumn);
  }
  columns << Name("数量") << Name("综合进价") << Name("小计");
  values << newQuantityText << store::ShortNumberText(weighted) << value;

  if (found.isEmpty()) {
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i) marks.append(QStringLiteral("?%1").arg(i));
    db.Exec(QStringLiteral("INSERT INTO \"库存表\" (%1) VALUES (%2)")
                .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
  } else {
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i) sets.append(QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1));
    // The rowid is bound last, after the column values, so its mark is one past the highest used
    // in the SET list.
    values.append(found.first().value(0).toLongLong());
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET %1 WHERE rowid = ?%2")
                .arg(sets.join(QLatin1Char(',')))
                .arg(values.size()),
            values);
  }
  // A new stock record or purchase price reprices the goods' past sales in the profit series.
  summaries::SyncGoodsCost(db, {line.value(BarcodeColumn), line.value(NameColumn)});
  return keepPrices && pricesDiffer;
}

}  // namespace purchasing
