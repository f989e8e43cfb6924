/*
 * Answers from fixed lists what a role may do and which rights work offline, and turns roles into
 * their stored text and back.
 */
#include "operators/rights.h"

namespace operators {

namespace {
const QString OwnerText = QStringLiteral("店主");
const QString CashierText = QStringLiteral("收银员");
}  // namespace

bool RoleHasRight(Role role, Right right) {
  if (role == Role::Owner) return true;
  switch (right) {
    case Right::Sell:
    case Right::LookUpGoods:
    case Right::ReadStock:
    case Right::TakeInPurchases:
    case Right::ServeMembers:
    case Right::ReprintReceipts:
    case Right::KeepMemos:
    case Right::ReadDocuments:
    case Right::CountStock:
      return true;
    // A right newly added to the enum lands here, refused to cashiers until it is listed above.
    default:
      return false;
  }
}

QString RoleText(Role role) { return role == Role::Owner ? OwnerText : CashierText; }

// The match is exact: an empty text reads as a cashier.
Role ReadRole(const QString &text) { return text == OwnerText ? Role::Owner : Role::Cashier; }

bool UsableOffline(Right right) {
  switch (right) {
    case Right::Sell:
    case Right::LookUpGoods:
    case Right::ReadStock:
    case Right::SeeProfit:
    case Right::SellBelowPrice:
      return true;
    default:
      return false;
  }
}

}  // namespace operators
