/*
 * Plays the demo shop's last hours at the counter from a fixed list of planned sales. A plan is
 * made up into a sale, paid, numbered and stored, and then its goods leave the shelf, so the next
 * plan picks from what is left. DemoCounter does the pricing and the payments and is used for the
 * held sales as well, which are neither paid nor taken off the shelf. The float and the round-off
 * settings are stored before the first sale, the return and the held sales after the last. Amounts
 * are reckoned in thousandths while a sale is priced and in cents while it is paid.
 */
#include "app/demo_counter.h"

#include <optional>

#include "app/demo_shop.h"
#include "discounts/counter_discount.h"
#include "discounts/round_off.h"
#include "held/held_records.h"
#include "members/member_lookup.h"
#include "members/member_options.h"
#include "payments/cash_drawer.h"
#include "payments/payment.h"
#include "promotions/counter_pricing.h"
#include "promotions/promotion_sale.h"
#include "promotions/saving_shares.h"
#include "returns/take_back_sale.h"
#include "sales/checkout.h"
#include "sales/line_savings.h"
#include "sales/sale_discount_shares.h"
#include "sales/sale_line_state.h"
#include "sales/sale_totals.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/shop.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace app {

namespace {

// Names goods by category and position instead of barcode, so a plan does not depend on the exact
// goods of the shop.
struct Scan {
  const char *category;
  int nth;  // among the goods of the category still on the shelf
  int quantity;
  bool lineDiscount = false;  // 9折 on this line
};

struct Tender {
  QString way;
  QString received;  // empty: exactly what is still due
};

// A plan, not yet a sale: goods that cannot be found are left out when it is made up. An empty
// card means no member.
struct CounterSale {
  QList<Scan> scans;
  const char *card = "";  // a member sale
  QList<Tender> tenders;  // the last one settles the sale
  bool roundOff = false;
  int minutesBeforeEnd = 0;
};

// Goods with too little stock do not count towards nth. With drinks at stocks 1, 5 and 8, a scan
// of two pieces with nth 0 gets the second drink and nth 1 the third. Returns nullptr when too few
// goods match; the pointer is valid as long as shelf is not resized.
DemoShelfItem *Pick(QList<DemoShelfItem> &shelf, const Scan &scan) {
  int seen = 0;
  for (DemoShelfItem &g : shelf) {
    if (g.category != QString::fromUtf8(scan.category) || g.stock < scan.quantity) continue;
    if (seen++ == scan.nth) return &g;
  }
  return nullptr;
}

// The sale as the grid and the checkout make it up: each line at the best of the member's
// rate and the day's promotions, the cashier's line discount on that, the 满减 and the
// round-off over the lines, and the member's points on what is charged.
class DemoCounter {
 public:
  explicit DemoCounter(store::Database &db) : m_db(db), m_shop{db, QString()}, m_pricing(db) {}

  // *sale is ready for its payments; *taken what it takes off the shelf.
  QString MakeUp(const CounterSale &plan, const QDateTime &moment, QList<DemoShelfItem> &shelf,
                 sales::Sale *sale, QList<std::pair<DemoShelfItem *, int>> *taken) {
    // The same pricing object serves several sales, so it is brought to this sale's moment before
    // a line is priced.
    m_pricing.Refresh(moment);
    // 100 percent is the full price, kept when there is no card.
    int rate = 100;
    std::optional<members::Member> member;
    if (*plan.card != '\0') {
      member = members::FindMember(m_db, QString::fromUtf8(plan.card));
      if (!member) return QStringLiteral("没有找到会员卡%1。").arg(QString::fromUtf8(plan.card));
      rate = members::ClassRatePercent(m_shop, member->memberClass);
    }
    sale->time = moment;
    sale->till = store::DefaultTillName;
    sale->tillId = m_shop.tillId;
    QList<promotions::PromotedLine> promoted;
    QList<bool> memberPriced;  // by line, as the grid keeps it beside the price
    for (const Scan &scan : plan.scans) {
      DemoShelfItem *g = Pick(shelf, scan);
      // A missing article shortens the sale instead of failing it; if none is found, the sale
      // stays empty and the callers skip it.
      if (g == nullptr) continue;
      // Records what to take but leaves the stock alone: the caller lowers it once the sale is
      // stored. This list runs in scan order, the reverse of the sale's lines.
      taken->append({g, scan.quantity});
      const QString quantity = store::IntegerText(scan.quantity);
      const promotions::PricedLine priced =
          m_pricing.PriceLine(g->barcode, g->name, g->retail, quantity, rate);
      sales::SoldLine line;
      line.barcode = g->barcode;
      line.name = g->name;
      line.unit = g->unit;
      line.packingSize = g->packingSize;
      line.price = priced.price;
      line.quantity = quantity;
      line.subtotal = priced.subtotal;
      line.promotion = priced.promotion;
      if (scan.lineDiscount) {
        discounts::CounterDiscount d;
        d.kind = discounts::DiscountKind::LineRate;
        d.pay = 9000;
        d.reason = discounts::DiscountReasons().first();
        const std::optional<qint64> unit =
            discounts::DiscountedUnitPrice(d, store::ReadThousandths(priced.price), nullptr);
        // Without a discounted price the line keeps the one it has and carries no discount.
        if (unit) {
          line.price = store::ThousandthsText(*unit);
          line.subtotal = sales::LineSubtotal(line.price, quantity);
          line.discount = d;
          // Taken from the two subtotals, so any rounding in them is included: 20.00 reduced to
          // 18.00 gives 2000.
          line.discountSaving =
              store::ReadThousandths(priced.subtotal) - store::ReadThousandths(line.subtotal);
        }
      }
      // Works from the price before the cashier's discount. Passing line.price here would count
      // that discount a second time, as it is already in discountSaving.
      const sales::LineSavings savings = sales::SavingsOfLine(
          g->retail, priced.price, quantity, priced.subtotal, priced.memberPrice,
          !priced.promotion.isEmpty(), store::ReadThousandths(store::NumberText(priced.saving)));
      line.originalPrice = savings.originalPrice;
      line.memberSaving = savings.member;
      line.promotionSaving = savings.promotion;
      // The grid lists the newest line first.
      sale->lines.prepend(line);
      // Prepended together with the line, so that index k means the same line in both lists.
      memberPriced.prepend(priced.memberPrice);
      if (!priced.promotion.isEmpty()) {
        // The promotion is recorded with what the customer is really charged, after a line
        // discount.
        promotions::PricedLine charged = priced;
        charged.price = line.price;
        charged.subtotal = line.subtotal;
        promoted.prepend({line.barcode, line.name, quantity, charged});
      }
    }
    // An empty sale is not an error; the callers test for it before going on.
    if (sale->lines.isEmpty()) return {};
    QList<promotions::SpendLine> spendLines;
    QStringList names;
    QList<qint64> charges;
    QStringList subtotals;
    QStringList quantities;
    // Fills lists that run parallel to the sale's lines; the shares worked out below are put back
    // by the same index.
    for (int k = 0; k < sale->lines.size(); ++k) {
      const sales::SoldLine &line = sale->lines[k];
      spendLines.append({line.barcode, QString(), line.subtotal, line.quantity, memberPriced[k]});
      names.append(line.name);
      charges.append(store::ReadThousandths(line.subtotal));
      subtotals.append(line.subtotal);
      quantities.append(line.quantity);
    }
    const std::optional<promotions::SpendSaving> spend = m_pricing.SpendSavingOf(spendLines, names);
    qint64 amount = 0;
    for (qint64 charge : charges) amount += charge;
    // The saving is spread over the covered lines and also added as a negative subtotal, which
    // brings it into the total. Charges of 30000 and 25000 with a saving of 5000 leave an amount
    // of 50000.
    if (spend) {
      const qint64 saving = store::ReadThousandths(store::NumberText(spend->saving));
      const QList<qint64> shares = promotions::ShareOverLines(saving, charges, spend->covered);
      for (int k = 0; k < sale->lines.size(); ++k) sale->lines[k].spendSavingShare = shares[k];
      subtotals.append(store::NumberText(-spend->saving));
      amount -= saving;
    }
    if (plan.roundOff) {
      const discounts::RoundOffSettings settings = discounts::ReadRoundOffSettings(m_db);
      // Works on the amount after the 满减, so the order of these two blocks matters.
      const qint64 part = discounts::RoundOffPart(amount, settings.mode);
      // A part above the shop's maximum is dropped whole, not cut down to the maximum. A part of
      // 750 on 36750 leaves 36.00 to pay.
      if (part > 0 && part <= settings.maximum) {
        discounts::CounterDiscount d;
        d.kind = discounts::DiscountKind::RoundOff;
        d.reason = QStringLiteral("抹零");
        d.value = part;
        sale->roundOff = d;
        sales::ShareWholeSaleDiscounts(sale->lines, 0, part);
        subtotals.append(store::ThousandthsText(-part));
      }
    }
    sale->promotion = promotions::ChargeOf(promoted, spend);
    // The subtotals now hold the lines and the negative entries for the 满减 and the round-off, so
    // this is the sum to be paid.
    sale->totalAmount = sales::SaleTotalAmountText(subtotals);
    sale->totalQuantity = sales::SaleTotalQuantityText(quantities);
    qint64 saved = 0;
    for (const sales::SoldLine &line : sale->lines) {
      saved += line.memberSaving + line.promotionSaving + line.spendSavingShare +
               line.discountSaving + line.saleDiscountShare + line.roundOffShare;
    }
    // Rounded once on the sum; rounding line by line could drift from it by some cents.
    sale->savings = store::ThousandthsText(store::RoundedToCents(saved));
    // Comes after the total, since the points are reckoned on it. Pay relies on the member set
    // here.
    if (member) {
      members::MemberCharge charge;
      charge.card = member->card;
      charge.points = store::IntegerText(
          members::PointsEarned(sale->totalAmount, members::PointsPerYuan(m_shop)));
      sale->member = charge;
    }
    return {};
  }

  // The payments as the payment window takes them, one way after the other.
  QString Pay(const QList<Tender> &tenders, sales::Sale *sale) {
    // What is still to be paid, lowered by each accepted payment. On 32.50, a first payment of 20
    // takes due from 3250 to 1250, and the next way is offered that rest.
    qint64 due = payments::Cents(sale->totalAmount);
    for (int i = 0; i < tenders.size(); ++i) {
      const bool last = i + 1 == tenders.size();
      const Tender &t = tenders[i];
      const QString received = t.received.isEmpty() ? payments::MoneyTextOfCents(due) : t.received;
      QString problem;
      const std::optional<payments::Payment> paid =
          payments::TakePayment(t.way, received, due, last, &problem);
      // The sale is not stored until its payments are through, so a refusal leaves nothing of it
      // in the database.
      if (!paid) return problem;
      sale->payments.append(*paid);
      due -= paid->amountCents;
      // Stored value must also be noted on the member's charge, next to the payment itself.
      if (paid->way == payments::StoredValueWay && sale->member) {
        sale->member->payFromBalance = true;
        sale->member->balancePayment = payments::MoneyTextOfCents(paid->amountCents);
        // The demo's cards have no PIN: the card itself was shown.
        sale->member->cardShown = true;
      }
    }
    return {};
  }

 private:
  store::Database &m_db;
  store::Shop m_shop;
  promotions::CounterPricing m_pricing;
};

// Runs from the oldest sale to the newest, 120 down to 40 minutes before the end, so that sale
// numbers are drawn in order of time. The cards must exist among the demo members, or MakeUp stops
// with an error.
const QList<CounterSale> &CounterSales() {
  const QString cash = payments::CashWay;
  const QString stored = payments::StoredValueWay;
  static const QList<CounterSale> plans = {
      {{{"饮料", 0, 2}, {"零食", 1, 1}}, "", {{cash, QStringLiteral("50")}}, false, 120},
      {{{"乳制品", 0, 2}, {"零食", 3, 1}}, "", {{QStringLiteral("微信"), {}}}, false, 110},
      {{{"粮油", 0, 1}, {"调味品", 2, 1}, {"乳制品", 1, 2}}, "880001", {{stored, {}}}, false, 100},
      {{{"日用品", 0, 1}, {"洗护用品", 1, 1}}, "880002",
       {{stored, QStringLiteral("20")}, {cash, QStringLiteral("100")}}, false, 90},
      {{{"酒类", 1, 1}, {"饮料", 0, 3}, {"冷冻食品", 0, 2}}, "", {{QStringLiteral("支付宝"), {}}},
       false, 80},
      {{{"粮油", 2, 1}, {"粮油", 3, 1}, {"调味品", 0, 2}}, "", {{QStringLiteral("银行卡"), {}}},
       false, 70},
      {{{"零食", 4, 2, true}, {"饮料", 2, 1}, {"文具", 1, 2}}, "", {{cash, QStringLiteral("100")}},
       true, 60},
      {{{"乳制品", 2, 1}, {"零食", 5, 1}}, "880004", {{cash, QStringLiteral("20")}}, false, 50},
      {{{"洗护用品", 0, 1}, {"日用品", 3, 2}}, "880003", {{stored, {}}}, false, 40},
  };
  return plans;
}

// Prices the parked sales like real ones but skips payment, sale number and stock, since held
// goods are not sold yet. Both moments, 25 and 15 minutes before the end, lie after the last
// counter sale.
QString HoldSales(store::Database &db, const QDateTime &end, QList<DemoShelfItem> &shelf,
                  DemoShopSize *size) {
  const struct {
    QList<Scan> scans;
    const char *card;
    int minutesBeforeEnd;
  } parked[] = {
      {{{"饮料", 3, 2}, {"零食", 2, 1}, {"日用品", 1, 1}}, "", 25},
      {{{"粮油", 1, 1}, {"乳制品", 3, 2}}, "880005", 15},
  };
  DemoCounter counter(db);
  for (const auto &p : parked) {
    CounterSale plan;
    plan.scans = p.scans;
    plan.card = p.card;
    const QDateTime moment = end.addSecs(-60 * p.minutesBeforeEnd);
    sales::Sale sale;
    QList<std::pair<DemoShelfItem *, int>> taken;
    if (const QString error = counter.MakeUp(plan, moment, shelf, &sale, &taken); !error.isEmpty())
      return error;
    if (sale.lines.isEmpty()) continue;
    held::HeldSale heldSale;
    heldSale.till = store::DefaultTillName;
    heldSale.heldAt = moment;
    heldSale.memberCard = QString::fromUtf8(p.card);
    heldSale.totalAmount = sale.totalAmount;
    for (int i = 0; i < sale.lines.size(); ++i) {
      const sales::SoldLine &line = sale.lines[i];
      const DemoShelfItem *g = taken[taken.size() - 1 - i].first;
      sales::SaleLineState state;
      state.barcode = line.barcode;
      state.name = line.name;
      state.unit = line.unit;
      state.packingSize = line.packingSize;
      // The shelf price is kept beside the price charged, which may be lower through a member rate
      // or a promotion.
      state.sellingPrice = g->retail;
      state.price = line.price;
      state.quantity = line.quantity;
      heldSale.lines.append(state);
    }
    QString id;
    if (const QString error = held::StoreHeldSale(db, heldSale, &id); !error.isEmpty()) return error;
    ++size->heldSales;
  }
  return {};
}

}  // namespace

QDateTime DemoCounterEnd(const QDateTime &now) {
  // 11:00 itself still counts as today, 10:59 gives yesterday at 21:00. The earliest sale, two
  // hours before the end, thus falls at 09:00 or later, after the float of 08:00.
  if (now.time() >= QTime(11, 0)) return now;
  return QDateTime(now.date().addDays(-1), QTime(21, 0));
}

QString AddDemoCounter(store::Database &db, const QDateTime &now, QList<DemoShelfItem> &shelf,
                       DemoShopSize *size) {
  // Before the late morning the counter's hours are yesterday's, up to closing time.
  const QDateTime end = DemoCounterEnd(now);
  payments::DrawerEntry float_;
  float_.time = QDateTime(end.date(), QTime(8, 0));
  float_.till = store::DefaultTillName;
  float_.amount = QStringLiteral("200");
  if (const QString error = payments::RecordOpeningFloat(db, float_); !error.isEmpty()) return error;
  ++size->floats;
  // The shop rounds off to the yuan on the key, up to its usual maximum.
  discounts::RoundOffSettings roundOff = discounts::ReadRoundOffSettings(db);
  roundOff.mode = discounts::RoundOffMode::ToYuan;
  roundOff.atCheckout = false;
  // Written before the sales because MakeUp reads the settings back from the database; the maximum
  // stays as it was read.
  discounts::WriteRoundOffSettings(db, roundOff);

  DemoCounter counter(db);
  QString firstSale;
  QDateTime firstTime;
  for (const CounterSale &plan : CounterSales()) {
    const QDateTime moment = end.addSecs(-60 * plan.minutesBeforeEnd);
    sales::Sale sale;
    QList<std::pair<DemoShelfItem *, int>> taken;
    QString error = counter.MakeUp(plan, moment, shelf, &sale, &taken);
    if (!error.isEmpty()) return error;
    if (sale.lines.isEmpty()) continue;
    error = counter.Pay(plan.tenders, &sale);
    if (!error.isEmpty()) return error;
    // Drawn after the payments went through, so an empty or refused sale uses up no number.
    sale.number = store::NextSaleNumber(db, moment);
    QString stored;
    error = sales::StoreSale(db, sale, &stored);
    if (!error.isEmpty()) return error;
    // Lowered once the sale is stored; the next plan's Pick then sees the goods that are left.
    for (const auto &[g, quantity] : taken) g->stock -= quantity;
    ++size->sales;
    ++size->counterSales;
    size->payments += int(sale.payments.size());
    bool discounted = sale.roundOff.has_value();
    for (const sales::SoldLine &line : sale.lines) discounted = discounted || line.discount;
    // Counts sales, not discounts: one with both a line discount and a round-off adds one.
    if (discounted) ++size->discountedSales;
    if (firstSale.isEmpty()) {
      // Keeps the number StoreSale handed back, which the return below refers to.
      firstSale = stored;
      firstTime = moment;
    }
  }

  // The first customer brings one piece back a little later.
  if (!firstSale.isEmpty()) {
    returns::ReturnRequest request;
    request.saleNumber = firstSale;
    // Half an hour after the sale: one made 120 minutes before the end is returned 90 minutes
    // before it.
    request.time = firstTime.addSecs(60 * 30);
    request.quantities = {{1, QStringLiteral("1")}};
    request.till = store::DefaultTillName;
    if (const QString error = returns::StoreReturn(db, request); !error.isEmpty()) return error;
    ++size->returns;
  }
  // Comes last, so the held sales pick from the stock the counter sales have left.
  return HoldSales(db, end, shelf, size);
}

}  // namespace app
