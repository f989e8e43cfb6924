#include "store/shop_identity.h"

#include <QUuid>

#include "store/shop_settings.h"

namespace store {

QString ShopIdentity(Database &db) {
  if (const std::optional<QString> known = ReadShopSetting(db, ShopIdentityItem);
      known && !known->isEmpty()) {
    return *known;
  }
  QString identity;
  const QString failure = RunInTransaction(db, [&] {
    // Read again inside the transaction: another till may have written it a moment ago.
    const std::optional<QString> known = ReadShopSetting(db, ShopIdentityItem);
    identity = known.value_or(QString());
    if (!identity.isEmpty()) return;
    identity = QUuid::createUuid().toString(QUuid::WithoutBraces);
    WriteShopSetting(db, ShopIdentityItem, identity);
  });
  if (!failure.isEmpty()) throw DbError(failure);
  return identity;
}

}  // namespace store
