/*
 * Works out what a return gives back, from a loaded SaleForReturn and the returned quantities,
 * without touching the database. RefundCents and PointsToTakeBack first ask CompletesSale: a
 * completing return takes what is left, a partial one a share of the sale. SplitRefund then
 * spreads the refund over the payment ways, and SwitchedOffCardProblem judges that split. Amounts
 * are in cents, except line.money and ReturnedMoney, which like the quantities are in thousandths.
 */
#include "returns/refund_plan.h"

#include <algorithm>

#include "payments/cash_up.h"
#include "payments/payment.h"
#include "store/exact_money.h"

namespace returns {

namespace {

// The whole against which ReturnedValueCents is the part: both add up line subtotals, so their
// ratio is the returned share of the sale.
qint64 SaleSubtotalCents(const SaleForReturn &sale) {
  qint64 sum = 0;
  for (const ReturnableLine &line : sale.lines) sum += payments::Cents(line.subtotal);
  return sum;
}

qint64 SaleMoney(const SaleForReturn &sale) {
  qint64 sum = 0;
  for (const ReturnableLine &line : sale.lines) sum += line.money;
  return sum;
}

// amount × part / whole, rounded half away from zero; nothing when there is no whole. In
// 128 bits, so a large amount times a large quantity still comes out exact.
qint64 Share(qint64 amount, qint64 part, qint64 whole) {
  if (whole <= 0) return 0;
  const __int128 scaled = __int128(amount) * part;
  __int128 quotient = scaled / whole;
  const __int128 rest = scaled % whole;
  // The division cuts towards zero and the rest keeps the sign of scaled, so its size is what
  // counts: -5 / 2 gives -2 rest -1, and 2 × 1 >= 2 moves the result on to -3.
  if (2 * (rest < 0 ? -rest : rest) >= whole) quotient += scaled < 0 ? -1 : 1;
  return qint64(quotient);
}

// amount × part / whole, rounded down: points are never given back beyond what was earned.
qint64 ShareDown(qint64 amount, qint64 part, qint64 whole) {
  if (whole <= 0 || amount <= 0 || part <= 0) return 0;
  return qint64(__int128(amount) * part / whole);
}

// Keeps one entry per way: a later amount for the same way is added to it, as when SplitRefund
// puts a leftover on cash that already took its part.
void AddRefund(QList<WayRefund> &refunds, const QString &way, qint64 cents) {
  for (WayRefund &r : refunds) {
    if (r.way == way) {
      r.cents += cents;
      return;
    }
  }
  refunds.append({way, cents});
}

// What the card can still take back. Payment records, where there are any, replace
// storedValuePaidCents instead of adding to it, or the same stored value would count twice.
qint64 CardRoom(const SaleForReturn &sale) {
  qint64 paid = sale.storedValuePaidCents;
  if (!sale.payments.isEmpty()) {
    paid = 0;
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way == payments::StoredValueWay) paid += p.cents;
    }
  }
  return std::max<qint64>(0, paid - sale.refundedByWay.value(payments::StoredValueWay));
}

}  // namespace

qint64 ReturnedValueCents(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  qint64 value = 0;
  for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
    // Positions count from 1 and the list from 0. at() needs a valid index, so the keys must be
    // positions of this very sale.
    const ReturnableLine &line = sale.lines.at(it.key() - 1);
    // Rounded line by line: 2 of 3 pieces sold for 10.00 give 1000 × 2000 / 3000 = 667 cents. A
    // line with nothing sold adds 0.
    value += Share(payments::Cents(line.subtotal), it.value(), line.sold);
  }
  return value;
}

qint64 ReturnedMoney(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  qint64 money = 0;
  for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
    const ReturnableLine &line = sale.lines.at(it.key() - 1);
    money += Share(line.money, it.value(), line.sold);
  }
  return money;
}

// A line missing from quantities counts as 0 returned, so it prevents completion just while some
// of it is left.
bool CompletesSale(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  for (const ReturnableLine &line : sale.lines) {
    if (line.Left() > quantities.value(line.position, 0)) return false;
  }
  return true;
}

qint64 RefundCents(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  const qint64 left = std::max<qint64>(0, payments::Cents(sale.totalAmount) - sale.refundedCents);
  if (CompletesSale(sale, quantities)) return left;
  // Without savings by line, a total of 90.00 over subtotals of 100.00 gives 45.00 back for goods
  // worth 50.00.
  const qint64 share = sale.savingsByLine
                           ? store::CentsOfThousandths(ReturnedMoney(sale, quantities))
                           : Share(payments::Cents(sale.totalAmount),
                                   ReturnedValueCents(sale, quantities), SaleSubtotalCents(sale));
  // Rounding can run ahead of the total: one of two pieces sold together for 0.01 rounds up to 1
  // cent, so the completing return finds 0 left. The clamp keeps a partial return within what is
  // left.
  return std::clamp<qint64>(share, 0, left);
}

// With 100 points and a third of the money returned, a partial return takes 33; the return that
// completes the sale then takes the other 67, so rounding down loses no points over the whole
// sale.
qint64 PointsToTakeBack(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  const qint64 left = std::max<qint64>(0, sale.points - sale.pointsTakenBack);
  if (CompletesSale(sale, quantities)) return left;
  const qint64 share =
      sale.savingsByLine
          ? ShareDown(sale.points, ReturnedMoney(sale, quantities), SaleMoney(sale))
          : ShareDown(sale.points, ReturnedValueCents(sale, quantities), SaleSubtotalCents(sale));
  return std::clamp<qint64>(share, 0, left);
}

QList<WayRefund> SplitRefund(const SaleForReturn &sale, qint64 refundCents) {
  QList<SaleForReturn::Paid> card;
  QList<SaleForReturn::Paid> others;
  QHash<QString, qint64> given = sale.refundedByWay;
  if (sale.payments.isEmpty()) {
    if (sale.storedValuePaidCents > 0) {
      card.append({payments::StoredValueWay, sale.storedValuePaidCents});
    }
    // The rest was paid some way the till did not record; what earlier returns gave back
    // beyond the card went that way.
    const qint64 rest = payments::Cents(sale.totalAmount) - sale.storedValuePaidCents;
    if (rest > 0) {
      others.append({payments::UnrecordedWay, rest});
      // Example: of 100.00, 30.00 was stored value and 70.00 is the rest. If earlier returns gave
      // back 50.00, 30.00 of it to the card, then 20.00 counts as given here and 50.00 is still
      // open.
      given[payments::UnrecordedWay] =
          sale.refundedCents - sale.refundedByWay.value(payments::StoredValueWay);
    }
  } else {
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way == payments::StoredValueWay) card.append(p);
    }
    // Separate passes over the payments keep the recorded order among the other ways while moving
    // cash behind them.
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way != payments::StoredValueWay && p.way != payments::CashWay) others.append(p);
    }
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way == payments::CashWay) others.append(p);
    }
  }
  // A switched-off card takes money back last: the other ways give back what they can.
  const QList<SaleForReturn::Paid> ways = sale.cardSwitchedOff ? others + card : card + others;
  QList<WayRefund> refunds;
  qint64 open = refundCents;
  for (const SaleForReturn::Paid &p : ways) {
    // A refund of 0 leaves the list empty; RefundWaysText then gives an empty text, which the
    // return window checks for.
    if (open <= 0) break;
    // A way that paid 20.00 and already gave back 5.00 has room for 15.00; the floor keeps an
    // overdrawn way from raising the open amount.
    const qint64 room = std::max<qint64>(0, p.cents - given.value(p.way));
    const qint64 cents = std::min(open, room);
    if (cents <= 0) continue;
    given[p.way] += cents;
    AddRefund(refunds, p.way, cents);
    open -= cents;
  }
  if (open > 0) {
    // Payments recorded but less than the total (a record lost before this version): the
    // rest goes back in cash; without records, as the customer paid.
    AddRefund(refunds, sale.payments.isEmpty() ? payments::UnrecordedWay : payments::CashWay, open);
  }
  return refunds;
}

QString SwitchedOffCardProblem(const SaleForReturn &sale, const QList<WayRefund> &refunds) {
  if (!sale.cardSwitchedOff) return QString();
  qint64 toCard = 0;
  qint64 total = 0;
  for (const WayRefund &r : refunds) {
    total += r.cents;
    if (r.way == payments::StoredValueWay) toCard += r.cents;
  }
  if (toCard <= 0) return QString();
  const qint64 left = std::max<qint64>(0, payments::Cents(sale.totalAmount) - sale.refundedCents);
  // Example: 60.00 paid by card and 40.00 in cash, nothing returned yet. A refund of 50.00 puts
  // 40.00 on cash and 10.00 on the card, and the text names 100.00 - 60.00 = 40.00 as the most the
  // other ways can give.
  const qint64 otherWays = std::max<qint64>(0, left - CardRoom(sale));
  return CardSwitchedOffRefund.arg(sale.card, payments::MoneyTextOfCents(total),
                                   payments::MoneyTextOfCents(toCard),
                                   payments::MoneyTextOfCents(otherWays));
}

QString RefundWaysText(const QList<WayRefund> &refunds) {
  QStringList parts;
  for (const WayRefund &r : refunds) {
    // The till does not know how such a sale was paid: the cashier pays back the same way.
    const QString way = r.way == payments::UnrecordedWay ? QStringLiteral("按原付款方式") : r.way;
    parts.append(way + QStringLiteral("退") + payments::MoneyTextOfCents(r.cents) +
                 QStringLiteral("元"));
  }
  return parts.join(QStringLiteral("，"));
}

QString PointsText(const SaleForReturn &sale, qint64 points) {
  QString text = QStringLiteral("扣回积分") + QString::number(points);
  const qint64 after = sale.memberPoints - points;
  // A member with 5 points who loses 20 ends at -15, shown as 15 owed.
  if (after < 0) {
    text += QStringLiteral("（会员现有%1积分，退货后欠%2积分，以后消费所得积分先抵扣）")
                .arg(sale.memberPoints)
                .arg(-after);
  }
  return text;
}

}  // namespace returns
