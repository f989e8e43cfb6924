#pragma once

#include <QString>

#include "store/shop.h"

// The name of this machine's till, kept in its own config.ini: each document it stores, and
// each float and paid-out of its drawer, carries it, so a shop with several tills on one
// database counts every drawer apart.
namespace store {

inline const QString TillNameKey = QStringLiteral("收银台名称");
// A till that was never named; a shop with one till never needs another name.
inline const QString DefaultTillName = QStringLiteral("1号收银台");
// Names the cash-up gives to the shop's total and to documents stored before tills were
// named; no till may take them.
inline const QString AllTills = QStringLiteral("全部收银台");
inline const QString UnrecordedTill = QStringLiteral("未记收银台");
// As many characters as the tables' 收银台 column holds.
inline constexpr int LongestTillName = 20;

// The till name of config.ini section "选项", DefaultTillName when none is set.
QString ReadTillName(const Shop &shop);
// Empty when name (trimmed) may be a till's name, else why not.
QString TillNameProblem(const QString &name);
// Writes the trimmed name; false when config.ini cannot be written.
bool WriteTillName(const Shop &shop, const QString &name);

inline const QString TillNameMissing = QStringLiteral("请输入本机收银台名称。");
inline const QString TillNameTooLong = QStringLiteral("收银台名称最多%1个字。");
inline const QString TillNameReserved = QStringLiteral("“%1”是日结使用的名称，请换一个收银台名称。");

}  // namespace store
