/*
 * Turns what the cashier typed into a CounterDiscount and works out what it takes off, in whole
 * thousandths, with rates in ten-thousandths of the price paid. ReadCounterDiscount fills either
 * pay or value, according to the kind; DiscountedUnitPrice and SaleDiscountAmount later apply that
 * to a price or to a sale amount. A failure comes back as an empty optional with its message in
 * *error, and error may be null. Terms, KindText and ApprovalDetails word the same discount for
 * people.
 */
#include "discounts/counter_discount.h"

#include "discounts/discount_terms.h"
#include "store/exact_money.h"

namespace discounts {

QString CounterDiscount::Terms() const {
  switch (kind) {
    case DiscountKind::LineRate:
    case DiscountKind::SaleRate:
      return ZheText(pay);
    case DiscountKind::LinePrice:
      return QStringLiteral("新价") + store::CentsTextOfThousandths(value);
    case DiscountKind::SaleAmount:
      return QStringLiteral("减") + store::CentsTextOfThousandths(value);
    case DiscountKind::RoundOff:
      return QStringLiteral("抹零");
  }
  // Reached only when kind holds a value outside the enumeration.
  return {};
}

const QStringList &DiscountReasons() {
  static const QStringList reasons{QStringLiteral("老顾客"), QStringLiteral("临期"),
                                   QStringLiteral("破损包装"), QStringLiteral("店长特批"),
                                   QStringLiteral("其他")};
  return reasons;
}

QString KindText(DiscountKind kind) {
  if (OnLine(kind)) return QStringLiteral("单品折扣");
  if (kind == DiscountKind::RoundOff) return QStringLiteral("抹零");
  return QStringLiteral("整单折扣");
}

bool OnLine(DiscountKind kind) {
  return kind == DiscountKind::LineRate || kind == DiscountKind::LinePrice;
}

std::optional<qint64> DiscountedUnitPrice(const CounterDiscount &d, qint64 price, QString *error) {
  if (d.kind == DiscountKind::LineRate) return AmountAtRate(price, d.pay);
  QString problem;
  // A new price may equal the old one or be 0. For a price of 10000, 8500 passes and 10001 is
  // refused.
  if (d.value < 0) problem = BelowZeroMessage;
  else if (d.value > price) problem = PriceAboveMessage;
  if (!problem.isEmpty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return d.value;
}

std::optional<qint64> SaleDiscountAmount(const CounterDiscount &d, qint64 amount, QString *error) {
  // For a rate, the amount to pay is worked out first and the saving is the remainder, so the two
  // add up exactly: 20000 at pay 9000 leaves 18000 and takes off 2000.
  const qint64 off = d.kind == DiscountKind::SaleRate ? amount - AmountAtRate(amount, d.pay)
                                                       : d.value;
  if (off < 0 || off > amount) {
    if (error) *error = BelowZeroMessage;
    return std::nullopt;
  }
  return off;
}

std::optional<CounterDiscount> ReadCounterDiscount(bool onLine, bool byRate, const QString &typed,
                                                   const QString &reason, QString *error) {
  const auto fail = [&](const QString &why) -> std::optional<CounterDiscount> {
    if (error) *error = why;
    return std::nullopt;
  };
  CounterDiscount d;
  d.reason = reason.trimmed();
  if (byRate) {
    const RateReading rate = ReadDiscountRate(typed);
    if (!rate.pay) return fail(rate.error);
    d.kind = onLine ? DiscountKind::LineRate : DiscountKind::SaleRate;
    d.pay = *rate.pay;
  } else {
    QString problem;
    const std::optional<qint64> money = ReadTypedMoney(typed, &problem);
    if (!money) return fail(problem);
    d.kind = onLine ? DiscountKind::LinePrice : DiscountKind::SaleAmount;
    d.value = *money;
  }
  // Checked last, so a bad rate or amount is reported before a missing reason.
  if (d.reason.isEmpty()) return fail(NoReasonMessage);
  return d;
}

QString ApprovalDetails(const CounterDiscount &d, qint64 saving, int savedPercent) {
  if (d.kind == DiscountKind::RoundOff) {
    return QStringLiteral("抹零%1元").arg(store::CentsTextOfThousandths(saving));
  }
  return QStringLiteral("%1 %2，优惠%3元（%4），原因：%5")
      .arg(KindText(d.kind), d.Terms(), store::CentsTextOfThousandths(saving),
           PercentText(savedPercent), d.reason);
}

}  // namespace discounts
