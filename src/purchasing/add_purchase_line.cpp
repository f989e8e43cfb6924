/*
 * Turns the texts typed for one goods line into a row of the purchase list; amounts stay text and
 * become numbers just for the arithmetic. The caller works out the unit price, runs
 * CheckPurchaseLine, then searches the list: a match is merged, otherwise a new row is built and
 * completed from the catalogue. Building and merging do not validate again, so the check has to
 * come first.
 */
#include "purchasing/add_purchase_line.h"

#include <cmath>

#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weight_text.h"

namespace purchasing {

namespace {

bool HasBlank(const PurchaseLineTexts &t) {
  for (const QString *text : {&t.barcode, &t.name, &t.price, &t.retail, &t.wholesale, &t.quantity}) {
    if (text->contains(QLatin1Char(' '))) return true;
  }
  return false;
}

// A unit price computed in "小计" mode from a quantity of 0 is written as inf or nan; such a
// price is above every selling price, so the price check stops the line.
bool SellingPriceTooLow(const QString &selling, const QString &price) {
  if (!store::IsFiniteAmount(price)) return true;
  // Equal prices fail too: bought at 5 and sold at 5 is refused.
  return store::ReadAmount(selling) <= store::ReadAmount(price);
}

}  // namespace

// In "小计" mode, 30 for the line and a quantity of 12 give a unit price of 2.5.
QString UnitPriceText(const QString &priceBox, const QString &quantityBox, bool lineTotalMode) {
  if (!lineTotalMode) return priceBox;
  const double total = store::ReadAmount(priceBox);
  const double quantity = store::ReadAmount(quantityBox);
  return store::NumberText(total / quantity);
}

// Missing texts are tested before anything else, so a half-typed line stays silent instead of
// raising a message.
LineCheck CheckPurchaseLine(const PurchaseLineTexts &t) {
  if (t.quantity.isEmpty() || t.barcode.isEmpty() || t.name.isEmpty() || t.price.isEmpty() ||
      t.retail.isEmpty()) {
    return {LineCheck::Incomplete, {}};
  }
  if (HasBlank(t)) return {LineCheck::Rejected, BlankMessage};
  if (SellingPriceTooLow(t.retail, t.price)) return {LineCheck::Rejected, PriceMessage};
  if (!t.wholesale.isEmpty() && SellingPriceTooLow(t.wholesale, t.price)) {
    return {LineCheck::Rejected, PriceMessage};
  }
  if (t.weighed) {
    if (const QString problem = weighed::CheckWeightText(t.quantity); !problem.isEmpty()) {
      return {LineCheck::Rejected, problem};
    }
  } else if (store::ReadInteger(t.quantity) <= 0) {
    return {LineCheck::Rejected, QuantityMessage};
  }
  // A selling price or line total beyond what the books hold would be stored as "inf".
  for (const QString &amount : {t.retail, t.wholesale, LineTotalText(t.price, t.quantity)}) {
    if (!store::IsFiniteAmount(amount)) return {LineCheck::Rejected, AmountMessage};
  }
  return {LineCheck::Accepted, {}};
}

QString LineTotalText(const QString &price, const QString &quantity) {
  // Only the product is rounded: 3.333 × 3 = 9.999 becomes 10.
  const double product =
      double(store::ReadAmount(price)) * double(store::ReadAmount(quantity));
  return store::NumberText(store::RoundTo(product, 2));
}

int FindPurchaseLine(const QList<PurchaseLine> &lines, const QString &barcode, const QString &name) {
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].value(BarcodeColumn) == barcode && lines[i].value(NameColumn) == name) return i;
  }
  return -1;
}

PurchaseLine NewPurchaseLine(const PurchaseLineTexts &t) {
  // Starts with fifteen empty texts, so each column can be assigned by its index.
  PurchaseLine line(PurchaseColumnCount);
  line[BarcodeColumn] = t.barcode;
  line[NameColumn] = t.name;
  line[PriceColumn] = t.price;
  line[RetailColumn] = t.retail;
  line[WholesaleColumn] = t.wholesale;
  line[QuantityColumn] = t.quantity;
  line[LineTotalColumn] = LineTotalText(t.price, t.quantity);
  return line;
}

// A short row is padded first, because assigning through an index past its end is invalid.
void MergePurchaseLine(PurchaseLine &line, const PurchaseLineTexts &t) {
  while (line.size() < PurchaseColumnCount) line.append(QString());
  line[PriceColumn] = t.price;
  line[RetailColumn] = t.retail;
  line[WholesaleColumn] = t.wholesale;
  if (t.weighed) {
    // Added as whole thousandths: 1.25 and 0.5 are 1250 + 500 = 1750, with no binary fraction
    // error.
    line[QuantityColumn] = weighed::QuantityText(
        weighed::LineQuantityThousandths(line[QuantityColumn], true) +
        weighed::ReadWeightThousandths(t.quantity));
  } else {
    // The sum is formed in 64 bits, so it cannot overflow before it is clamped.
    line[QuantityColumn] = store::IntegerText(store::ClampToInteger(
        qint64(store::ReadInteger(line[QuantityColumn])) + store::ReadInteger(t.quantity)));
  }
  line[LineTotalColumn] = LineTotalText(t.price, line[QuantityColumn]);
}

void FillFromCatalogue(store::Database &db, PurchaseLine &line) {
  const store::Rows found = db.Query(
      QStringLiteral("SELECT \"商品类别\",\"品牌商标\",\"商品条码\",\"商品名称\",\"单位\",\"规格型号\" "
                     "FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 AND \"商品名称\" = ?2 "
                     "ORDER BY rowid LIMIT 1"),
      {line.value(BarcodeColumn), line.value(NameColumn)});
  if (found.isEmpty()) return;
  const store::Row &record = found.first();
  // One index serves both sides because the SELECT names its six fields in the order of columns 0
  // to 5.
  for (int column = CategoryColumn; column <= SpecColumn; ++column) {
    if (!record.value(column).isEmpty()) line[column] = record.value(column);
  }
}

}  // namespace purchasing
