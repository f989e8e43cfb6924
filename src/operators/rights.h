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
  SeeProfit,           // the bar chart's profit series, the stock lists' margin columns
  RestoreBackup,
  ManageAccounts,
  ChangeTillSettings,  // payment window, receipt printer
  TakeBackSales,       // returns: money goes back out of the drawer
};

inline const QString NoRightMessage = QStringLiteral("错误：当前操作员没有此项权限。");

bool RoleHasRight(Role role, Right right);

// "店主" and "收银员", as 操作员身份 stores them; any other stored text reads as a cashier,
// the role with fewer rights.
QString RoleText(Role role);
Role ReadRole(const QString &text);

}  // namespace operators
