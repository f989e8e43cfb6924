#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// The year table <year>会员流水: one record per top-up, point redemption and stored-value
// payment, with the balance it left.
namespace members {

inline const QString TopUpKind = QStringLiteral("充值");
inline const QString RedemptionKind = QStringLiteral("积分兑换");
inline const QString StoredValuePaymentKind = QStringLiteral("储值消费");

struct MemberRecord {
  QString card;
  QDateTime time;
  QString kind;
  QString amount;        // money moved, empty for a redemption
  QString points;        // points redeemed, empty otherwise
  QString balanceAfter;  // 现金余额 after the change
  QString operatorName;  // who did it at the till
  QString paymentWay;    // how a top-up was paid
  QString saleNumber;    // the sale paid from the stored value
};

// Written inside the caller's transaction, into the table of the record's year (created
// when missing).
void WriteMemberRecord(store::Database &db, const MemberRecord &record);

}  // namespace members
