#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "store/database.h"

// A small, believable shop for trying every page before real data is entered: suppliers,
// a few hundred goods in categories, a month of purchases and sales up to now, memos, members
// with points and stored value, running promotions, and the last hours at the counter
// (app/demo_counter.h).
// Everything is written through the same routines the pages use (goods form, purchase
// confirmation, checkout, memo board), so stock, documents and numbers agree as in a real shop.
namespace app {

struct DemoShopSize {
  int goods = 0;
  int suppliers = 0;
  int purchases = 0;
  int sales = 0;
  int memos = 0;
  int members = 0;
  int topUps = 0;
  int promotions = 0;
  int counterSales = 0;     // of sales: taken at the payment window
  int payments = 0;         // their payment records
  int discountedSales = 0;  // of counterSales: with a cashier's discount or a round-off
  int returns = 0;
  int floats = 0;  // opening floats
  int heldSales = 0;
  int writeOffs = 0;
  int supplierReturns = 0;
  int stockTakes = 0;  // posted counts
  int purchaseOrders = 0;  // drafts, not yet taken in
};

// Fills db (tables created, no shop data yet) with the month that ends at now. progress gets
// one line per step. Returns the empty text, or the reason it stopped (what was stored before
// stays: every document is whole).
QString FillDemoShop(store::Database &db, const QDateTime &now,
                     const std::function<void(const QString &)> &progress, DemoShopSize *size);

}  // namespace app
