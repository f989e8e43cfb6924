#pragma once

#include <QString>

#include "promotions/promotion.h"
#include "store/database.h"

// What the promotion form accepts. Returns the empty text, or the reason (without the
// "错误：" of the status bar); nothing is stored for a promotion with a reason.
namespace promotions {

// The terms alone: name, kind, goods, dates, hours and numbers.
QString CheckTerms(const Promotion &promotion);
// The terms, then against the shop: the goods are in stock, a special price is not above
// any covered goods' selling price, and no other promotion (rowid aside) has the name.
QString CheckPromotion(store::Database &db, const Promotion &promotion);

inline constexpr int LongestName = 20;

}  // namespace promotions
