/*
 * A line is first priced without promotions, then recomputed under each offer, and the lowest
 * subtotal wins. Spend-and-save offers are left out there and judged separately over the whole
 * sale, using the subtotals and member-price flags that line pricing produced. Prices travel as
 * texts and are turned into numbers only for calculation and comparison.
 */
#include "promotions/line_pricing.h"

#include "members/member_sale.h"
#include "sales/sale_totals.h"
#include "store/value_text.h"

namespace promotions {

namespace {

qint64 Pieces(const QString &quantity) { return store::Truncate(store::ReadAmount(quantity)); }

// The line at one promotion: start is the selling price, or the member price for one that
// goes with it.
PricedLine AtPromotion(const Promotion &p, const QString &sellingPrice, const QString &quantity,
                       int ratePercent) {
  // A rate of 100 means no member reduction, so such a line is not marked as member-priced.
  const bool stacked = p.withMemberPrice && ratePercent != 100;
  const QString start = stacked ? members::MemberPrice(sellingPrice, ratePercent) : sellingPrice;
  PricedLine line;
  line.promotion = p.name;
  line.kind = p.kind;
  line.memberPrice = stacked;
  if (p.kind == PercentOff) {
    const double off = store::ReadDouble(p.value);
    // The percentage comes off the start price and the unit price is rounded before multiplying by
    // the quantity: 9.99 with 15 off gives 8.4915, so 8.49 each.
    line.price = store::MoneyText(store::RoundTo(store::ReadDouble(start) * (100 - off) / 100, 2));
  } else if (p.kind == SpecialPrice) {
    // The member rate is applied to the special price here, not to the selling price.
    line.price = stacked ? members::MemberPrice(p.value, ratePercent)
                         : store::MoneyText(store::ReadDouble(p.value));
  } else {
    line.price = start;
  }
  if (p.kind == BuyNGetOne) {
    const qint64 n = store::ReadInteger(p.value);
    const qint64 pieces = Pieces(quantity);
    // Each full group of n + 1 pieces holds one free piece. With n = 2, 7 pieces give 7 / 3 = 2
    // free and 5 paid; 2 pieces give none. The guard also avoids dividing by zero for n = -1.
    const qint64 free = (n > 0 && pieces > 0) ? pieces / (n + 1) : 0;
    line.subtotal = sales::LineSubtotal(line.price, store::IntegerText(pieces - free));
  } else {
    line.subtotal = sales::LineSubtotal(line.price, quantity);
  }
  return line;
}

}  // namespace

QString PricedLine::Note() const {
  if (promotion.isEmpty()) return {};
  return kind + QStringLiteral(" 省 ") + store::CentsText(saving);
}

PricedLine BestLinePrice(const QString &sellingPrice, const QString &quantity, int ratePercent,
                         const QList<const Promotion *> &offers) {
  PricedLine best;
  best.price = members::MemberPrice(sellingPrice, ratePercent);
  best.subtotal = sales::LineSubtotal(best.price, quantity);
  best.memberPrice = ratePercent != 100;
  // The baseline already includes the member rate, so a promotion that excludes member prices
  // still has to beat the member's own price.
  const double without = store::ReadDouble(best.subtotal);
  double lowest = without;
  for (const Promotion *p : offers) {
    if (p->kind == SpendAndSave) continue;
    PricedLine line = AtPromotion(*p, sellingPrice, quantity, ratePercent);
    // The 0.001 margin keeps rounding noise in the doubles from counting as a saving. On equal
    // cost the earlier offer stays.
    const double cost = store::ReadDouble(line.subtotal);
    // A promotion that saves nothing on this line leaves it as it is.
    if (cost >= lowest - 0.001) continue;
    lowest = cost;
    best = line;
  }
  // For a 10.00 article with a member price of 9.00 and a promotion at 8.00, the saving shown is
  // 1.00, not 2.00.
  if (!best.promotion.isEmpty()) best.saving = store::RoundTo(without - lowest, 2);
  return best;
}

QString SpendSaving::Text() const {
  return QStringLiteral("满%1减%2，已优惠 %3")
      .arg(store::NumberText(threshold), store::NumberText(saving), store::CentsText(saving));
}

bool Covers(const Promotion &p, const QString &barcode, const QString &category) {
  if (p.scope == WholeShop) return true;
  // Goods with no category must not match a promotion whose category is empty as well.
  if (p.scope == WholeCategory) return !category.isEmpty() && category == p.category;
  return p.barcodes.contains(barcode);
}

std::optional<SpendSaving> BestSpendSaving(const QList<SpendLine> &lines,
                                           const QList<const Promotion *> &offers) {
  std::optional<SpendSaving> best;
  for (const Promotion *p : offers) {
    if (p->kind != SpendAndSave) continue;
    store::MoneySum spent;
    qint64 pieces = 0;
    QList<int> covered;
    for (int k = 0; k < lines.size(); ++k) {
      const SpendLine &line = lines[k];
      if (!Covers(*p, line.barcode, line.category)) continue;
      if (line.memberPrice && !p->withMemberPrice) continue;
      spent.Add(store::ReadDouble(line.subtotal));
      pieces += Pieces(line.quantity);
      covered.append(k);
    }
    const double threshold = store::ReadDouble(p->value);
    const double saving = store::ReadDouble(p->saving);
    // The margin lets a sum that falls a hair short of the threshold through floating-point
    // addition still reach it.
    if (spent.Value() + 0.001 < threshold) continue;
    // The saving is a flat amount granted once: 250 spent under 100 less 10 saves 10, not 20.
    // Comparing with >= keeps the earlier offer on a tie.
    if (best && best->saving >= saving) continue;
    best = SpendSaving{p->name, threshold, saving, spent.Value(), pieces, covered};
  }
  return best;
}

}  // namespace promotions
