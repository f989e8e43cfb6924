/*
 * Works out the points and the member price of a sale, and books a sale on the member's card.
 * ChargeMemberSale reads the card, checks the balance when stored value pays, updates the member
 * row once and then writes the payment records. A short balance throws before the first write; a
 * failure after the update relies on the caller's transaction to undo it.
 */
#include "members/member_sale.h"

#include <cmath>

#include "members/member_in_transaction.h"
#include "members/member_records.h"
#include "operators/action_records.h"
#include "store/value_text.h"

namespace members {

qint64 PointsEarned(const QString &amountText, int pointsPerYuan) {
  const double amount = store::ReadDouble(amountText);
  // NaN would slip past the comparison with 1, and converting it to an integer is undefined, hence
  // the finite test.
  if (!std::isfinite(amount) || amount < 1 || pointsPerYuan <= 0) return 0;
  // The fraction is dropped before multiplying: 19.90 yuan at 2 points per yuan earns 19 * 2 = 38,
  // not 39.
  return qint64(std::floor(amount)) * pointsPerYuan;
}

QString MemberPrice(const QString &sellingPrice, int ratePercent) {
  if (ratePercent == 100) return sellingPrice;
  // The rate is the share that is paid, not the discount: a price of 20 at 95 percent becomes 19.
  return store::MoneyText(store::RoundTo(store::ReadDouble(sellingPrice) * ratePercent / 100.0, 2));
}

void ChargeMemberSale(store::Database &db, const MemberCharge &charge, const QString &amountText,
                      const QString &saleNumber, const QDateTime &time) {
  const Member member = ValidMemberForChange(db, charge.card);
  const double amount = store::ReadDouble(amountText);
  QString balance = member.balance.isEmpty() ? QStringLiteral("0") : member.balance;
  // In a sale of 100 with 30 from the balance, only 30 is checked and deducted here, while the
  // spending total below still rises by the full 100.
  const double fromBalance =
      charge.balancePayment.isEmpty() ? amount : store::ReadDouble(charge.balancePayment);
  if (charge.payFromBalance) {
    const double left = MoneyAfter(member.balance, -fromBalance);
    // Checked on the balance read in this transaction: another till's payment a moment ago
    // counts, and the balance never goes below zero.
    if (left < 0) {
      throw store::DbError(BalanceShort.arg(store::MoneyText(store::ReadDouble(member.balance)),
                                            store::MoneyText(fromBalance)));
    }
    balance = store::MoneyText(left);
  }
  db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = ?1, \"消费总额\" = ?2, "
                         "\"使用次数\" = ?3, \"最后使用日期\" = ?4, \"现金余额\" = ?5 "
                         "WHERE rowid = ?6"),
          {store::IntegerText(member.points.toLongLong() + charge.points.toLongLong()),
           store::MoneyText(MoneyAfter(member.spentTotal, amount)),
           store::IntegerText(member.timesUsed.toLongLong() + 1), store::DateTimeText(time),
           balance, member.rowid});
  if (charge.payFromBalance) {
    WriteMemberRecord(db, {member.card, time, StoredValuePaymentKind, store::MoneyText(fromBalance),
                           QString(), balance, charge.operatorName, QString(), saleNumber});
    // Nested under the balance payment, so a shown card leaves no action record when the stored
    // value isn't used.
    if (charge.cardShown) {
      operators::RecordAction(
          db, {time, charge.operatorName, QString(), CardShownAction, saleNumber,
               QStringLiteral("会员卡%1没有支付密码，收银员确认顾客出示了会员卡，储值支付%2元")
                   .arg(member.card, store::MoneyText(fromBalance))});
    }
  }
}

}  // namespace members
