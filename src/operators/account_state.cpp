/*
 * Reads one account's role, active flag and lock end by the rules ListAccounts applies to the
 * whole list: the first record by rowid counts, and an account without a role record gets a
 * default.
 */
#include "operators/account_state.h"

#include "operators/operator_table.h"
#include "store/separators.h"
#include "store/value_text.h"

namespace operators {

std::optional<AccountState> ReadAccountState(store::Database &db, const QString &name) {
  const QString account = store::Quoted(AccountTable);
  const QString rowid = db.Scalar(
      QStringLiteral("SELECT rowid FROM %1 WHERE \"账号\" = ?1 ORDER BY rowid LIMIT 1").arg(account),
      {name});
  if (rowid.isEmpty()) return std::nullopt;
  AccountState state;
  const store::Rows roles = db.Query(
      QStringLiteral("SELECT \"身份\", \"有效性\", \"锁定截止时间\" FROM %1 WHERE \"账号\" = ?1 "
                     "ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(RoleTable)),
      {name});
  if (roles.isEmpty()) {
    // An account typed into 注册信息 by hand: the first one is the owner, as ListAccounts says.
    const QString first =
        db.Scalar(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(account));
    // With accounts at rowids 3 and 7 and no role records, 3 is the owner and 7 a cashier.
    state.role = first == rowid ? Role::Owner : Role::Cashier;
    return state;
  }
  const store::Row &row = roles.first();
  state.role = ReadRole(row[0]);
  // Everything but the stored false text counts as active, an empty value included.
  state.active = row[1] != store::FalseText;
  if (!row[2].isEmpty()) state.lockedUntil = store::ReadDateTime(row[2]);
  return state;
}

}  // namespace operators
