#pragma once

#include <QList>
#include <QString>

#include "store/shop.h"

// The member rules set on the options page: a price rate in percent per member class
// (银卡会员 98 means 98 % of the selling price) and the points earned per whole yuan. They
// are shop settings (store/shop_settings.h), the same at every till. Older versions kept them
// in each till's config.ini, section "会员"; those values are taken over once.
namespace members {

inline const QString MemberSection = QStringLiteral("会员");
inline const QString PointsPerYuanKey = QStringLiteral("每元积分");

// 100 for a class without a rate (or with one that is not 1 … 100).
int ClassRatePercent(const store::Shop &shop, const QString &memberClass);
// 1 when not set (or not 0 … 100).
int PointsPerYuan(const store::Shop &shop);

struct ClassRate {
  QString memberClass;
  int percent = 100;
};
// The rates and the points together, in one transaction. The empty text, or why nothing
// was stored.
QString WriteMemberOptions(store::Database &db, const QList<ClassRate> &rates, int pointsPerYuan);
// One of them alone; false when it could not be stored.
bool WriteClassRatePercent(const store::Shop &shop, const QString &memberClass, int percent);
bool WritePointsPerYuan(const store::Shop &shop, int points);

// The first start after the upgrade: the rates of MemberClasses() and the points per yuan
// found in this till's config.ini become the shop's, and the takeover is marked in the
// database, so a later start (here or at another till) takes nothing more from any
// config.ini. Values that are not valid numbers are left out. True when this call took them
// over, false when it had been done before. Throws DbError when the database cannot be
// written.
bool TakeOverMemberOptionsFromConfig(const store::Shop &shop);

// The typed rate or points text read back, or -1 when it is not a whole number in range.
int ReadRatePercent(const QString &text);
int ReadPointsPerYuan(const QString &text);

}  // namespace members
