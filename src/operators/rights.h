#pragma once

#include <QString>

// What each kind of account may do. A shop without accounts never asks (Session).
namespace operators {

enum class Role { Owner, Cashier };

enum class Right {
  Sell,
  LookUpGoods,
  ReadStock,
  TakeInPurchases,
  AdjustPrices,        // the price-adjustment page
  PriceUnpricedGoods,  // the supplementary-pricing page
  ChangeMasterData,    // goods, suppliers and splits
  SeeProfit,           // 进价, 毛利 and 毛利率 on every list and dialog, the profit series
  RestoreBackup,
  ManageAccounts,
  ChangeTillSettings,  // payment window, receipt printer
  TakeBackSales,       // returns: money goes back out of the drawer
  ServeMembers,        // register a member, top up stored value; recorded with the operator
  ManageMembers,       // 积分兑换, 停用/启用, the member's class, a PIN reset
  SellBelowPrice,      // a price typed below the system's at the counter
  SellNonPositiveQuantity,  // a line of quantity 0 or below: goods back, money out
  ChangeShopSettings,  // parameter lists, barcode-library import, shop settings, member rates
  SeeEveryCashUp,      // the cash-up of operators other than the one signed in
  ReprintReceipts,     // recorded
  KeepMemos,           // the memo board
  ReadDocuments,       // document query, reports and charts (cost and profit stay hidden)
  CountStock,          // scanning and typing shelf counts into the count in progress
  TakeStock,           // start, post or cancel a stock-take; uncounted goods set to zero; imports
  WriteOffStock,       // 报损: goods out of stock at their purchase price
  OrderStock,          // returns to suppliers, stock levels, purchase suggestions and orders
  DropHeldSales,       // a held sale (挂单) dropped from the list without being sold
};

inline const QString NoRightMessage = QStringLiteral("错误：当前操作员没有此项权限。");

bool RoleHasRight(Role role, Right right);
// What a till selling offline (its server away) may still do: sell, look goods up, read the
// stock of its copy. Everything else waits for the server.
bool UsableOffline(Right right);

// "店主" and "收银员", as 操作员身份 stores them; any other stored text reads as a cashier,
// the role with fewer rights.
QString RoleText(Role role);
Role ReadRole(const QString &text);

}  // namespace operators
