#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "store/database.h"

// The demo shop's members and promotions, written through the member form, the top-up window
// and the promotion page's own routines.
namespace app {

struct DemoShopSize;

// Goods on the shelf as the demo's counter sells them: the catalogue's texts and what the
// demo has in stock of them.
struct DemoShelfItem {
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  QString category;
  QString retail;
  int stock = 0;
};

// Member rates per class and points per yuan, a few members of each class registered at
// since, and their stored value topped up the day after. Returns the empty text or the reason.
QString AddDemoMembers(store::Database &db, const QDateTime &since, DemoShopSize *size);

// Promotions running from a few days before today until a fortnight after it: a 打折 on a
// category, a 特价 on one of shelf's goods and a 满减 on the whole shop.
QString AddDemoPromotions(store::Database &db, const QDateTime &now,
                          const QList<DemoShelfItem> &shelf, DemoShopSize *size);

// The demo's members, card first: the counter sales use them.
struct DemoMember {
  const char *card;
  const char *name;
  const char *telephone;
  const char *memberClass;
  const char *topUp;  // empty: no stored value
};
const QList<DemoMember> &DemoMembers();

}  // namespace app
