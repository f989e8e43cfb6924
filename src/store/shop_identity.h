#pragma once

#include <QString>

#include "store/database.h"

// The shop's identity: a UUID kept as the shop setting "店铺/编号", so that a file a till
// keeps for the shop (its offline queue) is known to belong to this shop and no other, also
// after the server moved or the shop was copied onto another server.
namespace store {

inline const QString ShopIdentityItem = QStringLiteral("店铺/编号");

// The shop's identity, made and written on first use (two tills at once agree on the one
// written first). Throws DbError when it cannot be read or written.
QString ShopIdentity(Database &db);

}  // namespace store
