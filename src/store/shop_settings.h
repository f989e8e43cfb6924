#pragma once

#include <QString>
#include <optional>

#include "store/database.h"

// The shop's settings: what must be the same at every till (member rates, points per yuan,
// later round-off and the like) lives in the shop's database, one record per item of
// 店铺设置, never in a till's config.ini. Items are named "<area>/<name>", e.g. "会员/每元积分".
namespace store {

// The stored value of item; nothing when it was never written. When an item was written twice
// (two tills at once on an old file), the first record counts.
std::optional<QString> ReadShopSetting(Database &db, const QString &item);
// Sets item to value: joins the caller's transaction when one is open (several items that
// belong together land at once), else runs in its own. Throws DbError when it cannot be written.
void WriteShopSetting(Database &db, const QString &item, const QString &value);

}  // namespace store
