#include "members/member_return.h"

#include <algorithm>

#include "members/member_in_transaction.h"
#include "members/member_records.h"
#include "store/value_text.h"

namespace members {

void ReverseMemberSale(store::Database &db, const MemberReturn &change, const QDateTime &time) {
  const Member member = ValidMemberForChange(db, change.card);
  const qint64 points = std::max<qint64>(0, member.points.toLongLong() - change.points);
  const double refund = double(change.refundCents) / 100.0;
  const double storedValue = double(change.storedValueCents) / 100.0;
  const QString balance = change.storedValueCents > 0
                              ? store::MoneyText(MoneyAfter(member.balance, storedValue))
                              : (member.balance.isEmpty() ? QStringLiteral("0") : member.balance);
  db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = ?1, \"消费总额\" = ?2, "
                         "\"现金余额\" = ?3 WHERE rowid = ?4"),
          {store::IntegerText(points), store::MoneyText(MoneyAfter(member.spentTotal, -refund)),
           balance, member.rowid});
  if (change.storedValueCents > 0) {
    WriteMemberRecord(db, {member.card, time, StoredValueRefundKind, store::MoneyText(storedValue),
                           QString(), balance, change.operatorName, QString(),
                           change.returnNumber});
  }
}

}  // namespace members
