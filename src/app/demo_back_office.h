#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "app/demo_members.h"
#include "store/database.h"

// The demo shop's back office at the end of the counter's day: a write-off of goods that
// broke or expired, stationery sent back to its supplier, a count of the stationery shelf,
// and a purchase order drafted from the purchase suggestions, each through the routine its
// window calls.
namespace app {

struct DemoShopSize;

// Takes what it writes off out of shelf's stock. Returns the empty text or the reason.
QString AddDemoBackOffice(store::Database &db, const QDateTime &now, QList<DemoShelfItem> &shelf,
                          DemoShopSize *size);

}  // namespace app
