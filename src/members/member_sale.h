#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// What a member sale changes besides the sale itself: the member's points, spending, use
// count and last use, and, when paid from the stored value, the balance. Run inside the
// checkout's own transaction, so the sale and the member change land together or not at all.
namespace members {

struct MemberCharge {
  QString card;
  QString points;        // earned by this sale (PointsEarned), as the sale header stores it
  bool payFromBalance = false;
  QString operatorName;  // who served at the till
  // The part of the sale paid from the balance when the payment window split it; empty for
  // the whole sale.
  QString balancePayment;
};

// Points for an amount: whole yuan times pointsPerYuan; nothing for an amount below one yuan.
qint64 PointsEarned(const QString &amountText, int pointsPerYuan);
// A selling price at a class rate in percent, rounded to cents; 100 leaves the text as it is.
QString MemberPrice(const QString &sellingPrice, int ratePercent);

// The member change of a stored sale: inside the caller's transaction; throws DbError with
// the reason when the card is unknown or switched off, or the balance does not cover what is
// paid from it (the whole amount, or charge.balancePayment).
void ChargeMemberSale(store::Database &db, const MemberCharge &charge, const QString &amountText,
                      const QString &saleNumber, const QDateTime &time);

inline const QString BalanceShort =
    QStringLiteral("储值余额不足：会员卡余额%1元，本单%2元。");

}  // namespace members
