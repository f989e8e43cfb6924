#include "returns/refund_plan.h"

#include <algorithm>
#include <cmath>

#include "payments/cash_up.h"
#include "payments/payment.h"

namespace returns {

namespace {

qint64 SaleSubtotalCents(const SaleForReturn &sale) {
  qint64 sum = 0;
  for (const ReturnableLine &line : sale.lines) sum += payments::Cents(line.subtotal);
  return sum;
}

// part / whole of amount, rounded half up; nothing when there is no whole.
qint64 Share(qint64 amount, qint64 part, qint64 whole) {
  if (whole <= 0) return 0;
  return qint64(std::floor(double(amount) * double(part) / double(whole) + 0.5));
}

void AddRefund(QList<WayRefund> &refunds, const QString &way, qint64 cents) {
  for (WayRefund &r : refunds) {
    if (r.way == way) {
      r.cents += cents;
      return;
    }
  }
  refunds.append({way, cents});
}

}  // namespace

qint64 ReturnedValueCents(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  qint64 value = 0;
  for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
    const ReturnableLine &line = sale.lines.at(it.key() - 1);
    value += Share(payments::Cents(line.subtotal), it.value(), line.sold);
  }
  return value;
}

bool CompletesSale(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  for (const ReturnableLine &line : sale.lines) {
    if (line.Left() > quantities.value(line.position, 0)) return false;
  }
  return true;
}

qint64 RefundCents(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  const qint64 left = std::max<qint64>(0, payments::Cents(sale.totalAmount) - sale.refundedCents);
  if (CompletesSale(sale, quantities)) return left;
  const qint64 share = Share(payments::Cents(sale.totalAmount),
                             ReturnedValueCents(sale, quantities), SaleSubtotalCents(sale));
  return std::clamp<qint64>(share, 0, left);
}

qint64 PointsToTakeBack(const SaleForReturn &sale, const ReturnedQuantities &quantities) {
  const qint64 left = std::max<qint64>(0, sale.points - sale.pointsTakenBack);
  if (CompletesSale(sale, quantities)) return left;
  const qint64 whole = SaleSubtotalCents(sale);
  if (whole <= 0) return 0;
  // Whole points only, never more than the goods earned.
  const qint64 share = qint64(std::floor(double(sale.points) *
                                         double(ReturnedValueCents(sale, quantities)) /
                                         double(whole)));
  return std::clamp<qint64>(share, 0, left);
}

QList<WayRefund> SplitRefund(const SaleForReturn &sale, qint64 refundCents) {
  QList<SaleForReturn::Paid> ways;
  if (sale.payments.isEmpty()) {
    if (sale.storedValuePaidCents > 0) {
      ways.append({payments::StoredValueWay, sale.storedValuePaidCents});
    }
  } else {
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way == payments::StoredValueWay) ways.append(p);
    }
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way != payments::StoredValueWay && p.way != payments::CashWay) ways.append(p);
    }
    for (const SaleForReturn::Paid &p : sale.payments) {
      if (p.way == payments::CashWay) ways.append(p);
    }
  }
  QList<WayRefund> refunds;
  qint64 open = refundCents;
  QHash<QString, qint64> given = sale.refundedByWay;
  for (const SaleForReturn::Paid &p : ways) {
    if (open <= 0) break;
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
    AddRefund(refunds, sale.payments.isEmpty() ? payments::UnrecordedWay : payments::CashWay,
              open);
  }
  return refunds;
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

}  // namespace returns
