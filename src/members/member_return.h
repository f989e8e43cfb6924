#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// What taking back (part of) a member sale changes on the card: the points the returned goods
// earned and the money returned come off the member's points and spending, and what was
// paid from the stored value goes back onto the balance with a 会员流水 record. Run inside the
// return's own transaction.
namespace members {

struct MemberReturn {
  QString card;
  qint64 points = 0;          // points the returned goods earned, taken back
  qint64 refundCents = 0;     // the money returned, off 消费总额
  qint64 storedValueCents = 0;  // the part of it going back onto the balance
  QString operatorName;
  QString returnNumber;
};

// Inside the caller's transaction; throws DbError with the reason when the card is unknown,
// or switched off while stored value would go back onto it (points and spending still come
// off a switched-off card). The points come off in full: when the member spent them
// already, 拥有积分 goes below zero, owed, and the next sales' points pay it off.
void ReverseMemberSale(store::Database &db, const MemberReturn &change, const QDateTime &time);

inline const QString StoredValueRefundKind = QStringLiteral("储值退款");

}  // namespace members
