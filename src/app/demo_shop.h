#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "store/database.h"

// A small, believable shop for trying every page before real data is entered: suppliers,
// a few hundred goods in categories, a month of purchases and sales up to now, and memos.
// Everything is written through the same routines the pages use (goods form, purchase
// confirmation, checkout, memo board), so stock, documents and numbers agree as in a real shop.
namespace app {

struct DemoShopSize {
  int goods = 0;
  int suppliers = 0;
  int purchases = 0;
  int sales = 0;
  int memos = 0;
};

// Fills db (tables created, no shop data yet) with the month that ends at now. progress gets
// one line per step. Returns the empty text, or the reason it stopped (what was stored before
// stays: every document is whole).
QString FillDemoShop(store::Database &db, const QDateTime &now,
                     const std::function<void(const QString &)> &progress, DemoShopSize *size);

}  // namespace app
