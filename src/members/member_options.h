#pragma once

#include <QString>

#include "store/shop.h"

// The member rules set on the options page, kept in config.ini section "会员": a price rate
// in percent per member class (银卡会员 98 means 98 % of the selling price) and the points
// earned per whole yuan.
namespace members {

inline const QString MemberSection = QStringLiteral("会员");
inline const QString PointsPerYuanKey = QStringLiteral("每元积分");

// 100 for a class without a rate (or with one that is not 1 … 100).
int ClassRatePercent(const store::Shop &shop, const QString &memberClass);
bool WriteClassRatePercent(const store::Shop &shop, const QString &memberClass, int percent);
// 1 when not set (or not 0 … 100).
int PointsPerYuan(const store::Shop &shop);
bool WritePointsPerYuan(const store::Shop &shop, int points);

// The typed rate or points text read back, or -1 when it is not a whole number in range.
int ReadRatePercent(const QString &text);
int ReadPointsPerYuan(const QString &text);

}  // namespace members
