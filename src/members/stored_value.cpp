/*
 * Tops up stored value and redeems points, each in one transaction. Both functions check the typed
 * figure first and return a reason without touching the database. Inside the transaction they read
 * the card, compute the new totals from that row, update it and write a member record; a refusal
 * found there is thrown, so that nothing is kept. A top-up also settles its number before the
 * record that carries it is written.
 */
#include "members/stored_value.h"

#include "members/member_checks.h"
#include "members/member_in_transaction.h"
#include "members/member_records.h"
#include "store/document_numbers.h"
#include "store/document_tills.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace members {

namespace {

// The next free top-up number of moment's year, settled inside the top-up's transaction
// (two tills racing for one number meet in a conflict and the loser settles again).
QString SettleTopUpNumber(store::Database &db, const QDateTime &moment) {
  const int year = moment.date().year();
  // The queries below need the year's table, which may not exist before the first record of a
  // year.
  store::EnsureMemberRecordsTable(db, year);
  const QString table = store::Quoted(store::YearTableName(year, store::MemberRecordsSuffix));
  qint64 stored = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"类别\" = ?1").arg(table),
                            {TopUpKind})
                      .toLongLong();
  // Not limited to top-ups: a number carried by a record of another kind also counts as taken.
  const auto taken = [&](const QString &number) {
    return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"单号\" = ?1 LIMIT 1").arg(table),
                      {number})
                .isEmpty();
  };
  // The count is only a starting point. With 7 top-ups stored, the number made from 7 is tried
  // first, then those from 8, 9 and so on until one is free.
  QString number = store::TopUpNumber(moment, stored);
  while (taken(number)) number = store::TopUpNumber(moment, ++stored);
  return number;
}

}  // namespace

QStringList TopUpPaymentWays() {
  return {QStringLiteral("现金"), QStringLiteral("微信"), QStringLiteral("支付宝"),
          QStringLiteral("银行卡")};
}

QString TopUp(store::Database &db, const TopUpRequest &request) {
  QString problem;
  const std::optional<double> amount = ReadMoneyAmount(request.amount, LargestTopUp, &problem);
  if (!amount) return problem;
  // The text has to equal one of the listed ways exactly, so an empty choice is refused here too.
  if (!TopUpPaymentWays().contains(request.paymentWay)) return PaymentWayUnknown;
  return store::RunInTransaction(db, [&] {
    const Member member = ValidMemberForChange(db, request.card);
    const QString number = SettleTopUpNumber(db, request.time);
    // The balance and the lifetime total rise by the same amount: 20 and 500 become 120 and 600
    // after a top-up of 100.
    const QString balance = store::MoneyText(MoneyAfter(member.balance, *amount));
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"现金余额\" = ?1, \"充值总额\" = ?2 "
                           "WHERE rowid = ?3"),
            {balance, store::MoneyText(MoneyAfter(member.topUpTotal, *amount)), member.rowid});
    WriteMemberRecord(db, {member.card, request.time, TopUpKind, store::MoneyText(*amount),
                           QString(), balance, request.operatorName, request.paymentWay,
                           number});
    if (!request.till.isEmpty()) store::WriteDocumentTill(db, number, request.time, request.till);
  });
}

QString RedeemPoints(store::Database &db, const RedemptionRequest &request) {
  QString problem;
  const std::optional<qint64> points = ReadPointCount(request.points, &problem);
  if (!points) return problem;
  return store::RunInTransaction(db, [&] {
    const Member member = ValidMemberForChange(db, request.card);
    const qint64 held = member.points.toLongLong();
    // Redeeming exactly what is held is allowed: with 300 points, 300 leaves 0 and 301 throws.
    if (held < *points) {
      throw store::DbError(PointsShort.arg(store::IntegerText(held), store::IntegerText(*points)));
    }
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = ?1, \"已使用积分\" = ?2 "
                           "WHERE rowid = ?3"),
            {store::IntegerText(held - *points),
             store::IntegerText(member.pointsUsed.toLongLong() + *points), member.rowid});
    // The points are recorded as a positive count, which MakeMemberReport adds up as redeemed. The
    // money column stays empty, and adding 0 gives the unchanged balance the same text form as
    // after a top-up.
    WriteMemberRecord(db, {member.card, request.time, RedemptionKind, QString(),
                           store::IntegerText(*points), store::MoneyText(MoneyAfter(member.balance, 0)),
                           request.operatorName, QString(), QString()});
  });
}

}  // namespace members
