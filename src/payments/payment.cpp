/*
 * Turns what the cashier types into payments counted in whole cents, and carries payments to and
 * from the year's payments table. The database holds money as text, so Cents and MoneyTextOfCents
 * stand at that border and sums inside use integers only. TakePayment judges one typed amount
 * against what is due and stores nothing. WritePayments picks the table by the sale's time,
 * StoredPayments by the first four characters of the sale number, so both must give the same year.
 */
#include "payments/payment.h"

#include <cmath>

#include "members/member_checks.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/exact_money.h"
#include "store/value_text.h"

namespace payments {

QStringList PaymentWays(bool withMember) {
  QStringList ways{CashWay, QStringLiteral("微信"), QStringLiteral("支付宝"),
                   QStringLiteral("银行卡")};
  if (withMember) ways.append(StoredValueWay);
  return ways;
}

qint64 Cents(const QString &money) {
  // Beyond what the books hold (CheckSaleAmounts refuses such a sale) counts as nothing.
  const double amount = store::ReadDouble(money);
  // The bound also keeps the integer reading in range: 1e12 is 1e15 thousandths, well inside a
  // qint64.
  if (!std::isfinite(amount) || std::abs(amount) > 1e12) return 0;
  return store::CentsOfThousandths(store::ReadThousandths(money));
}

// A cent is ten thousandths, the unit ThousandthsText takes: 1250 cents go in as 12500.
QString MoneyTextOfCents(qint64 cents) { return store::ThousandthsText(cents * 10); }

std::optional<Payment> TakePayment(const QString &way, const QString &receivedText,
                                   qint64 dueCents, bool settleAll, QString *problem) {
  // Tested against the full list, stored value included; whether the sale has a member is for the
  // caller to check.
  if (!PaymentWays(true).contains(way)) {
    *problem = WayUnknown;
    return std::nullopt;
  }
  // The one reading of a typed money amount: plain digits, at most two decimals, above zero.
  const std::optional<double> received =
      members::ReadMoneyAmount(receivedText, LargestReceived, problem);
  if (!received) return std::nullopt;
  Payment payment;
  payment.way = way;
  // Rounded, not cut: 1.15 * 100 is 114.99999999999999 as a double, and cutting it would lose a
  // cent.
  payment.receivedCents = qint64(std::llround(*received * 100));
  const QString due = MoneyTextOfCents(dueCents);
  // The same limit holds for cash, so a part payment never gives change: with 5000 due, 5000 is
  // refused and 4999 leaves one cent open.
  if (!settleAll) {
    if (payment.receivedCents >= dueCents) {
      *problem = PartNotShort.arg(due);
      return std::nullopt;
    }
    payment.amountCents = payment.receivedCents;
    return payment;
  }
  // With 8650 due and 10000 received, the payment settles 8650 and gives 1350 back.
  if (way == CashWay) {
    if (payment.receivedCents < dueCents) {
      *problem = CashShort.arg(MoneyTextOfCents(payment.receivedCents), due);
      return std::nullopt;
    }
    payment.amountCents = dueCents;
    payment.changeCents = payment.receivedCents - dueCents;
    return payment;
  }
  if (payment.receivedCents != dueCents) {
    *problem = OtherWayNotExact.arg(way, due);
    return std::nullopt;
  }
  payment.amountCents = dueCents;
  return payment;
}

void WritePayments(store::Database &db, const QString &saleNumber, const QDateTime &time,
                   const QString &operatorName, const QList<Payment> &payments,
                   const QString &savings) {
  const int year = time.date().year();
  store::EnsurePaymentsTable(db, year);
  const QString table = store::Quoted(store::YearTableName(year, store::PaymentsSuffix));
  bool first = true;
  // An empty list writes no record, and then the savings are not stored either, as they travel on
  // the first one.
  for (const Payment &p : payments) {
    db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"方式\", \"金额\", \"实收\", \"找零\", "
                           "\"时间\", \"操作员\", \"优惠\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                .arg(table),
            {saleNumber, p.way, MoneyTextOfCents(p.amountCents), MoneyTextOfCents(p.receivedCents),
             MoneyTextOfCents(p.changeCents), store::DateTimeText(time), operatorName,
             first ? savings : QString()});
    first = false;
  }
}

QList<Payment> StoredPayments(store::Database &db, const QString &saleNumber, QString *savings) {
  // Sale numbers begin with the year they were made in, as do the tables.
  const QString table = store::Quoted(store::YearTableName(saleNumber.left(4).toInt(),
                                                           store::PaymentsSuffix));
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT \"方式\", \"金额\", \"实收\", \"找零\", \"优惠\" FROM %1 "
                              "WHERE \"单号\" = ?1 ORDER BY rowid")
                   .arg(table),
               {saleNumber});
  QList<Payment> payments;
  QString saved;
  for (const QStringList &row : rows) {
    payments.append({row[0], Cents(row[1]), Cents(row[2]), Cents(row[3])});
    // The first text that is not empty wins, which fits WritePayments leaving the later records
    // blank.
    if (saved.isEmpty()) saved = row[4];
  }
  if (savings != nullptr) *savings = saved;
  return payments;
}

}  // namespace payments
