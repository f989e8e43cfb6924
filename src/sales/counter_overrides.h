#pragma once

#include <QString>
#include <optional>

#include "operators/action_records.h"
#include "operators/owner_approval.h"
#include "operators/rights.h"

// What a cashier may do at the counter only with a right of its own, or with an owner's
// approval at the till for the sale in hand: sell below the price the system gives a line,
// sell a quantity of 0 or below (goods back into stock, money out of the drawer), and price
// unpriced goods at the scan.
namespace sales {

enum class OverrideKind { PriceBelowSystem, NonPositiveQuantity, PriceAtScan };

struct CounterOverride {
  OverrideKind kind = OverrideKind::PriceBelowSystem;
  QString barcode;
  QString name;
  QString before;       // the line's price or quantity before the change; empty at the scan
  QString after;        // the price or quantity asked for
  QString systemPrice;  // the price the system gives the line (below-price overrides)
};

operators::Right RightOf(OverrideKind kind);

// Whether a price text sells below the system's price, both read to the thousandth of a yuan
// as the books keep money (so 199.99001, stored by older versions, is 199.99). A text without
// a number reads as 0.
bool BelowSystemPrice(const QString &price, const QString &systemPrice);
// Whether a quantity text sells nothing or takes goods back: read as the stock reads it.
bool NonPositiveQuantity(const QString &quantity);

// The goods and the change, for the owner reading the approval window and for the record:
// "“可乐”（690）单价 3 → 2（系统价 3）".
QString OverrideDetails(const CounterOverride &override);
// The approval window's text: who asks, and what.
QString ApprovalRequestText(const CounterOverride &override, const QString &operatorName);
// The short kind in 操作记录.
QString OverrideAction(OverrideKind kind);
// Said when the owner did not approve: nothing was changed.
QString RefusedOverrideMessage(OverrideKind kind);
// Said at checkout for a line that needs an approval nobody gave (a member's rate or a
// promotion gone since the price was typed).
QString UnapprovedLineMessage(const CounterOverride &override);

// The record of an approved override on documentNumber (the sale, or the price adjustment).
operators::ActionRecord ApprovalRecord(const CounterOverride &override,
                                       const QString &operatorName,
                                       const operators::OwnerApproval &approval,
                                       const QString &documentNumber);

}  // namespace sales
