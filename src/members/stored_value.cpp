#include "members/stored_value.h"

#include "members/member_checks.h"
#include "members/member_in_transaction.h"
#include "members/member_records.h"
#include "store/value_text.h"

namespace members {

QStringList TopUpPaymentWays() {
  return {QStringLiteral("现金"), QStringLiteral("微信"), QStringLiteral("支付宝"),
          QStringLiteral("银行卡")};
}

QString TopUp(store::Database &db, const TopUpRequest &request) {
  QString problem;
  const std::optional<double> amount = ReadMoneyAmount(request.amount, LargestTopUp, &problem);
  if (!amount) return problem;
  if (!TopUpPaymentWays().contains(request.paymentWay)) return PaymentWayUnknown;
  return store::RunInTransaction(db, [&] {
    const Member member = ValidMemberForChange(db, request.card);
    const QString balance = store::MoneyText(MoneyAfter(member.balance, *amount));
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"现金余额\" = ?1, \"充值总额\" = ?2 "
                           "WHERE rowid = ?3"),
            {balance, store::MoneyText(MoneyAfter(member.topUpTotal, *amount)), member.rowid});
    WriteMemberRecord(db, {member.card, request.time, TopUpKind, store::MoneyText(*amount),
                           QString(), balance, request.operatorName, request.paymentWay,
                           QString()});
  });
}

QString RedeemPoints(store::Database &db, const RedemptionRequest &request) {
  QString problem;
  const std::optional<qint64> points = ReadPointCount(request.points, &problem);
  if (!points) return problem;
  return store::RunInTransaction(db, [&] {
    const Member member = ValidMemberForChange(db, request.card);
    const qint64 held = member.points.toLongLong();
    if (held < *points) {
      throw store::DbError(PointsShort.arg(store::IntegerText(held), store::IntegerText(*points)));
    }
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = ?1, \"已使用积分\" = ?2 "
                           "WHERE rowid = ?3"),
            {store::IntegerText(held - *points),
             store::IntegerText(member.pointsUsed.toLongLong() + *points), member.rowid});
    WriteMemberRecord(db, {member.card, request.time, RedemptionKind, QString(),
                           store::IntegerText(*points), store::MoneyText(MoneyAfter(member.balance, 0)),
                           request.operatorName, QString(), QString()});
  });
}

}  // namespace members
