#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "app/demo_members.h"
#include "store/database.h"

// The demo shop's last hours at the counter: an opening float, sales taken at the payment
// window (cash with change, stored value, 微信, 支付宝, 银行卡), member sales, a discounted
// and rounded-off sale, a return, and sales parked as held. Each sale is priced as the sale
// grid prices it (the member's class rate, the promotions of the day, 满减, discounts) and
// stored by the checkout's own routine.
namespace app {

struct DemoShopSize;

// The counter's last moment: now from the late morning on, else yesterday's closing time, so
// the sales, the float and the held sales fall within the shop's hours of one day.
QDateTime DemoCounterEnd(const QDateTime &now);

// Takes what it sells out of shelf's stock. Returns the empty text or the reason.
QString AddDemoCounter(store::Database &db, const QDateTime &now, QList<DemoShelfItem> &shelf,
                       DemoShopSize *size);

}  // namespace app
