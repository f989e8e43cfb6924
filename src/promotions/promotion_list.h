#pragma once

#include <QDateTime>
#include <QStringList>

#include "promotions/promotion.h"

// The list of promotions (活动列表) as the promotion page shows it.
namespace promotions {

QStringList PromotionListTitles();
// name, type, terms, state at moment, dates (with hours), goods.
inline constexpr int StateColumn = 3;
QStringList PromotionListCells(const Promotion &promotion, const QDateTime &moment);

}  // namespace promotions
