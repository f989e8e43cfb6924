#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/database.h"

// The money taken for a sale at the payment window: one payment per way (part cash, part
// 微信 …). Amounts are counted in cents, so the change and the sums come out exact.
namespace payments {

inline const QString CashWay = QStringLiteral("现金");
inline const QString StoredValueWay = QStringLiteral("会员储值");

struct Payment {
  QString way;
  qint64 amountCents = 0;    // what the payment settles of the sale
  qint64 receivedCents = 0;  // what the customer handed over (cash may be more)
  qint64 changeCents = 0;    // received − amount, given back; only cash has change
};

// The ways offered at the window: 现金, 微信, 支付宝, 银行卡, and 会员储值 with a member.
QStringList PaymentWays(bool withMember);

// A money text (the sale total) in whole cents, read exactly, half a cent away from zero; the
// one reading of money in cents for payments, refunds and the cash-up.
qint64 Cents(const QString &money);
QString MoneyTextOfCents(qint64 cents);

// The largest amount the window takes in one payment.
inline constexpr double LargestReceived = 1000000;

// One payment of way for a sale with dueCents still open, from what the cashier typed in
// 实收. settleAll: the payment must close the sale (Enter); otherwise it is a part payment
// that must leave something open. Cash may exceed what is due and gives change; every other
// way takes at most what is due, and exactly it when it closes the sale. Gives the payment
// or nothing with *problem set (without the "错误：").
std::optional<Payment> TakePayment(const QString &way, const QString &receivedText,
                                   qint64 dueCents, bool settleAll, QString *problem);

inline const QString CashShort = QStringLiteral("现金实收%1元，少于应收%2元。");
inline const QString OtherWayNotExact = QStringLiteral("%1应收%2元，实收须正好等于应收。");
inline const QString OtherWayTooMuch = QStringLiteral("%1不能超过未收的%2元。");
inline const QString PartNotShort =
    QStringLiteral("部分收款须少于未收的%1元；收齐请按回车确认。");
inline const QString WayUnknown = QStringLiteral("请选择收款方式。");

// The payments of a sale in the year table <year>收款 of time (created when missing), inside
// the caller's transaction. savings, the sale's savings, goes on its first record only, so
// the column adds up to the savings of the sales.
void WritePayments(store::Database &db, const QString &saleNumber, const QDateTime &time,
                   const QString &operatorName, const QList<Payment> &payments,
                   const QString &savings);

// The payments stored for a sale, in the order taken; the savings in *savings.
QList<Payment> StoredPayments(store::Database &db, const QString &saleNumber,
                              QString *savings = nullptr);

}  // namespace payments
