#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "store/database.h"

// Top-ups of the stored value and redemptions of points: each changes the member and writes
// its record in one transaction, or changes nothing.
namespace members {

struct TopUpRequest {
  QString card;
  QString amount;  // as the cashier typed it
  QString paymentWay;
  QString operatorName;
  QDateTime time;
  QString till;  // where the money was taken (store::ReadTillName); none recorded when empty
};

struct RedemptionRequest {
  QString card;
  QString points;  // as the cashier typed it
  QString operatorName;
  QDateTime time;
};

// The ways a top-up may be paid.
QStringList TopUpPaymentWays();

// 充值总额 and 现金余额 raised by the amount; a 充值 record under a number of its own
// (store::TopUpNumber), and the till it was taken at. Returns the empty text or the reason.
QString TopUp(store::Database &db, const TopUpRequest &request);
// 拥有积分 lowered and 已使用积分 raised by the points, never below zero; a 积分兑换 record.
QString RedeemPoints(store::Database &db, const RedemptionRequest &request);

inline const QString MemberSwitchedOff = QStringLiteral("会员卡%1已停用。");
inline const QString MemberUnknown = QStringLiteral("没有找到会员卡%1。");
inline const QString PointsShort = QStringLiteral("积分不足：会员现有%1积分，不能兑换%2积分。");
inline const QString PaymentWayUnknown = QStringLiteral("请选择支付方式。");

}  // namespace members
