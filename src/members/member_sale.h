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
  // A card without a PIN paid from its stored value after the cashier ticked that the card
  // itself was shown (a telephone number alone never pays): recorded with the sale.
  bool cardShown = false;
};

// Points for an amount: whole yuan times pointsPerYuan; nothing for an amount below one yuan.
qint64 PointsEarned(const QString &amountText, int pointsPerYuan);
// A selling price at a class rate in percent, rounded to cents; 100 leaves the text as it is.
QString MemberPrice(const QString &sellingPrice, int ratePercent);

// The member change of a stored sale: inside the caller's transaction; throws DbError with
// the reason when the card is unknown or switched off, or the balance does not cover what is
// paid from it (the whole amount, or charge.balancePayment). A stored-value payment of a
// card shown without a PIN writes its 操作记录 (CardShownAction) with the sale number.
void ChargeMemberSale(store::Database &db, const MemberCharge &charge, const QString &amountText,
                      const QString &saleNumber, const QDateTime &time);

inline const QString CardShownAction = QStringLiteral("出示会员卡");
// The cashier's tick (objectName CardShownAction) before a card without a PIN pays.
inline const QString CardShownCaption = QStringLiteral("已出示会员卡");
inline const QString CardNotShown = QStringLiteral(
    "会员卡%1没有支付密码：须顾客出示会员卡，勾选“已出示会员卡”后才能用储值支付。");
inline const QString BalanceShort =
    QStringLiteral("储值余额不足：会员卡余额%1元，本单%2元。");

}  // namespace members
