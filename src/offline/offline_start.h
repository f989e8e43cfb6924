#pragma once

#include <QString>
#include <memory>

#include "store/offline_switch.h"
#include "store/shop.h"

// This till's offline settings in config.ini, and a start-up while the server is away.
namespace offline {

inline const QString OfflineSection = QStringLiteral("离线销售");
// 是 (the default) or 否: whether the till sells on from its copy while its server is away.
inline const QString OfflineOnKey = QStringLiteral("启用");
// Remembered at each start on the server, for a start without it: the shop's identity and
// this till's number there (its queue belongs to both).
inline const QString ShopIdKey = QStringLiteral("店铺编号");
inline const QString TillIdKey = QStringLiteral("收银台编号");

bool OfflineSellingOn(const QString &configPath);
inline bool OfflineSellingOn(const store::Shop &shop) { return OfflineSellingOn(shop.ConfigPath()); }
// What StartWithoutServer needs, remembered while the server answers.
void RememberShop(const store::Shop &shop, const QString &shopId);

// A till whose server does not answer at start-up (serverProblem: why it could not connect)
// starts offline when it may sell offline, knows its shop and number from an earlier start,
// and has a copy and a queue: its database is then the switch on the counter's view, with no
// server yet, and *tillId its remembered number. nullptr when not, with why in *why (empty
// when the server does answer: its problem is another than being away).
std::unique_ptr<store::OfflineSwitch> StartWithoutServer(const QString &runDirectory,
                                                         const QString &uri, int *tillId,
                                                         QString *why);

}  // namespace offline
