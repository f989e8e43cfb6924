/*
 * Takes a returned sale off the member's card and puts any stored-value part back onto the balance
 * with a record of its own. The new totals are computed from the row read at the start, so reading
 * and updating belong in the same transaction. Both refusals throw before anything is written.
 */
#include "members/member_return.h"

#include "members/member_lookup.h"
#include "members/member_records.h"
#include "members/stored_value.h"
#include "store/exact_money.h"
#include "store/value_text.h"

namespace members {

void ReverseMemberSale(store::Database &db, const MemberReturn &change, const QDateTime &time) {
  const std::optional<Member> found = MemberByCard(db, change.card);
  if (!found) throw store::DbError(MemberUnknown.arg(change.card));
  const Member &member = *found;
  // A switched-off card keeps its books (points and spending follow the return); only money
  // cannot go back onto it.
  if (!member.Valid() && change.storedValueCents > 0) {
    throw store::DbError(MemberSwitchedOff.arg(change.card));
  }
  const qint64 points = member.points.toLongLong() - change.points;
  // Cents times ten are thousandths: a refund of 1250 cents takes off 12500, which is 12.5 yuan.
  const qint64 spent = store::ReadThousandths(member.spentTotal) - change.refundCents * 10;
  const qint64 storedValue = change.storedValueCents * 10;
  // With no stored value going back, the balance text is written back as it was read, an empty one
  // as 0.
  const QString balance =
      storedValue > 0 ? store::ThousandthsText(store::ReadThousandths(member.balance) + storedValue)
                      : (member.balance.isEmpty() ? QStringLiteral("0") : member.balance);
  db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = ?1, \"消费总额\" = ?2, "
                         "\"现金余额\" = ?3 WHERE rowid = ?4"),
          {store::IntegerText(points), store::ThousandthsText(spent), balance, member.rowid});
  if (storedValue > 0) {
    WriteMemberRecord(
        db, {member.card, time, StoredValueRefundKind, store::ThousandthsText(storedValue),
             QString(), balance, change.operatorName, QString(), change.returnNumber});
  }
}

}  // namespace members
