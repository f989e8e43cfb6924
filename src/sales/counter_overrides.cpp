/*
 * Decides which counter changes need a right or an owner's approval and words the texts about
 * them. The two tests compare values given as text; the other functions map an OverrideKind to a
 * right, an action name or a message. OverrideDetails serves both the approval request and the
 * record, so the owner reads the same sentence that is stored. Nothing here keeps state.
 */
#include "sales/counter_overrides.h"

#include <cmath>

#include "store/value_text.h"

namespace sales {

namespace {

// Rounding to whole thousandths keeps tiny differences from deciding a comparison: 2.9996 becomes
// 3000, the same as 3, while 2.999 becomes 2999.
qint64 Thousandths(const QString &price) {
  return std::llround(store::ReadDouble(price) * 1000.0);
}

}  // namespace

operators::Right RightOf(OverrideKind kind) {
  switch (kind) {
    case OverrideKind::PriceBelowSystem:
      return operators::Right::SellBelowPrice;
    case OverrideKind::NonPositiveQuantity:
      return operators::Right::SellNonPositiveQuantity;
    case OverrideKind::PriceAtScan:
      break;
  }
  return operators::Right::PriceUnpricedGoods;
}

bool BelowSystemPrice(const QString &price, const QString &systemPrice) {
  return Thousandths(price) < Thousandths(systemPrice);
}

bool NonPositiveQuantity(const QString &quantity) { return store::ReadInteger(quantity) <= 0; }

QString OverrideDetails(const CounterOverride &o) {
  // Both values go into one arg call, so a name that itself contains %2 is not filled in by a
  // second pass.
  const QString goods = QStringLiteral("“%1”（%2）").arg(o.name, o.barcode);
  switch (o.kind) {
    case OverrideKind::PriceBelowSystem:
      // A price typed again after the system's price rose above it changed nothing itself.
      if (o.before == o.after) {
        return goods + QStringLiteral("单价 %1（系统价 %2）").arg(o.after, o.systemPrice);
      }
      return goods + QStringLiteral("单价 %1 → %2（系统价 %3）").arg(o.before, o.after, o.systemPrice);
    case OverrideKind::NonPositiveQuantity:
      return goods + QStringLiteral("数量 %1 → %2").arg(o.before, o.after);
    case OverrideKind::PriceAtScan:
      break;
  }
  return goods + QStringLiteral("尚未定价，定价 %1 元").arg(o.after);
}

QString ApprovalRequestText(const CounterOverride &o, const QString &operatorName) {
  // The operator's name is filled in before the details are joined on, so a percent sign in a
  // goods name is left as it is.
  return QStringLiteral("操作员“%1”请求：\n").arg(operatorName) + OverrideDetails(o);
}

QString OverrideAction(OverrideKind kind) {
  switch (kind) {
    case OverrideKind::PriceBelowSystem:
      return QStringLiteral("低于系统价销售");
    case OverrideKind::NonPositiveQuantity:
      return QStringLiteral("数量为零或负数");
    case OverrideKind::PriceAtScan:
      break;
  }
  return QStringLiteral("收银台定价");
}

QString RefusedOverrideMessage(OverrideKind kind) {
  switch (kind) {
    case OverrideKind::PriceBelowSystem:
      return QStringLiteral("错误：单价低于系统价需店主授权，未授权，单价未改。");
    case OverrideKind::NonPositiveQuantity:
      return QStringLiteral("错误：数量为0或负数需店主授权，未授权，数量未改。");
    case OverrideKind::PriceAtScan:
      break;
  }
  return QStringLiteral("错误：给未定价商品定价需店主授权，未授权，商品未加入本单。");
}

QString UnapprovedLineMessage(const CounterOverride &o) {
  // OverrideOfEdit produces only the quantity and below-price kinds, so whatever is not a quantity
  // is worded as a price.
  if (o.kind == OverrideKind::NonPositiveQuantity) {
    return QStringLiteral("错误：“%1”的数量为%2，需店主授权：请重新输入数量或删除此商品。")
        .arg(o.name, o.after);
  }
  return QStringLiteral("错误：“%1”的单价%2低于系统价%3，需店主授权：请重新输入单价或删除此商品。")
      .arg(o.name, o.after, o.systemPrice);
}

operators::ActionRecord ApprovalRecord(const CounterOverride &o, const QString &operatorName,
                                       const operators::OwnerApproval &approval,
                                       const QString &documentNumber) {
  // The fields are filled by position and several are texts, so the order must follow the
  // declaration of ActionRecord.
  return {approval.time, operatorName, approval.owner, OverrideAction(o.kind), documentNumber,
          OverrideDetails(o)};
}

}  // namespace sales
