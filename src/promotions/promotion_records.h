#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "promotions/promotion.h"
#include "store/database.h"

// 活动表: the promotions kept, one record each, in the order they were set up.
namespace promotions {

// Every promotion, in table order.
QList<Promotion> ReadPromotions(store::Database &db);
// The promotions not stopped whose dates hold on day: an index range on 结束日期.
QList<Promotion> PromotionsOfDay(store::Database &db, const QDate &day);
std::optional<Promotion> ReadPromotion(store::Database &db, qint64 rowid);

// Checks (CheckPromotion) and stores a new promotion (rowid 0) or the changes to a stored
// one, in one transaction: a renamed promotion takes its past sales (活动销售) along.
// Returns the empty text, or the reason nothing was stored.
QString SavePromotion(store::Database &db, const Promotion &promotion);
// Marks it 已停止: it no longer prices anything from now on. Empty, or why not.
QString StopPromotion(store::Database &db, qint64 rowid);

}  // namespace promotions
