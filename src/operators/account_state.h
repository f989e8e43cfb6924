#pragma once

#include <QDateTime>
#include <optional>

#include "operators/rights.h"
#include "store/database.h"

// What a rights check needs to know of one account, read straight from the store in two
// short statements, so that every check at every till sees the latest role, switch-off and
// lock-out without listing all accounts.
namespace operators {

struct AccountState {
  Role role = Role::Cashier;
  bool active = true;
  QDateTime lockedUntil;  // invalid when not locked
};

// Nothing when the account is not stored (any more).
std::optional<AccountState> ReadAccountState(store::Database &db, const QString &name);

}  // namespace operators
