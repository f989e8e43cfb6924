/*
 * Turns a scanned code into a weighed sale line in stages: the code is parsed, its PLU leads to
 * the goods, their barcode to a stock record and price, and last the weight is settled. A stage
 * that fails returns at once, so the line is filled in only after every check has passed. Weight
 * stays in grams until it becomes thousandths of the goods' unit; money is in thousandths of a
 * yuan.
 */
#include "sales/scale_label_lookup.h"

#include "sales/sale_line_text.h"
#include "sales/stock_record.h"
#include "store/exact_money.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"
#include "weighed/weight_text.h"

namespace sales {

namespace {

// Kilogram leaves the switch and takes the final 1000.
qint64 GramsPerUnit(weighed::WeightUnit unit) {
  switch (unit) {
    case weighed::WeightUnit::Jin:
      return 500;
    case weighed::WeightUnit::Gram:
      return 1;
    case weighed::WeightUnit::Kilogram:
      break;
  }
  return 1000;
}

// A refusal still counts as a label, so the code is not looked up again as an ordinary barcode.
LabelLookup Refused(const QString &message) {
  LabelLookup refused;
  refused.isLabel = true;
  refused.error = message;
  return refused;
}

}  // namespace

bool MayBeScaleLabel(const QString &code) {
  if (code.size() != 13 && code.size() != 18) return false;
  // Compared with ASCII 0 to 9 because QChar::isDigit would also accept digits of other scripts.
  for (const QChar c : code) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

LabelLookup LookUpScaleLabel(store::Database &db, const QString &code,
                             const scale::LabelSettings &settings) {
  const scale::LabelReading reading = scale::ReadScaleLabel(code, settings);
  if (!reading.isLabel) return {};
  if (!reading.error.isEmpty()) return Refused(reading.error);
  const scale::ScaleLabel &label = reading.label;
  // Padded for the messages only, PLU 42 reading 00042; the lookup takes the number itself.
  const QString plu = QStringLiteral("%1").arg(label.plu, 5, 10, QLatin1Char('0'));

  const std::optional<weighed::WeighedGoods> goods = weighed::WeighedGoodsByPlu(db, label.plu);
  if (!goods) {
    return Refused(QStringLiteral("错误：标签上的PLU %1 不是本店任何计重商品的秤号，未加入本单。").arg(plu));
  }
  const QList<StockRecord> records = StockRecordsWithBarcode(db, goods->barcode);
  if (records.isEmpty()) {
    return Refused(QStringLiteral("错误：PLU %1 的商品（条码%2）还没有库存记录，未加入本单。")
                       .arg(plu, goods->barcode));
  }
  const StockRecord &record = records.first();
  const qint64 price = store::ReadThousandths(record.sellingPrice);
  // Must come before the weight is worked out, which divides by the price.
  if (record.sellingPrice.isEmpty() || price <= 0) {
    return Refused(QStringLiteral("错误：计重商品“%1”还没有售价，请先定价；未加入本单。").arg(record.name));
  }

  // A printed weight wins. Otherwise 1280 fen becomes 12800 thousandths, which at 25.60 per
  // kilogram gives 500 g; no result counts as 0 and is refused below.
  qint64 grams = 0;
  if (label.grams) {
    grams = *label.grams;
  } else {
    // The label gives only what the customer pays: its weight is that amount at the price.
    grams = GramsForAmount(*label.amountFen * 10, price, GramsPerUnit(goods->unit)).value_or(0);
  }
  const qint64 quantity = weighed::QuantityOfGrams(grams, goods->unit);
  if (quantity <= 0) {
    return Refused(QStringLiteral("错误：标签上的重量不足1克，未加入本单。"));
  }
  if (quantity > weighed::MaxWeightThousandths) {
    return Refused(QStringLiteral("错误：标签上的重量%1%2超出可记录的范围（最多999.999），未加入本单。")
                       .arg(weighed::QuantityText(quantity), weighed::UnitText(goods->unit)));
  }

  LabelLookup found;
  found.isLabel = true;
  found.saleLineText = SaleLineText(SaleLineOf(record));
  found.weighedLine.unit = weighed::UnitText(goods->unit);
  found.weighedLine.quantity = quantity;
  // Kept even when the label also gave a weight, so PriceWeighedLine can charge the printed
  // amount.
  if (label.amountFen) found.weighedLine.labelAmount = *label.amountFen * 10;
  found.weighedLine.labelCode = code;
  return found;
}

}  // namespace sales
