/*
 * Creates the table for account roles and lock-outs on first need and formats the lock-out end for
 * it. All its columns are text.
 */
#include "operators/operator_table.h"

#include "store/schema.h"

namespace operators {

void EnsureRoleTable(store::Database &db) {
  if (db.TableExists(RoleTable)) return;
  static const store::TableDef table{
      RoleTable,
      false,
      {{QStringLiteral("账号"), QStringLiteral("text(50)")},
       {QStringLiteral("身份"), QStringLiteral("text(10)")},
       {QStringLiteral("有效性"), QStringLiteral("text(2)")},
       {QStringLiteral("连续输错次数"), QStringLiteral("text(10)")},
       {QStringLiteral("锁定截止时间"), QStringLiteral("text(50)")}}};
  // The schema lock is taken before the CREATE, within the transaction the caller must have open.
  db.LockSchema();
  db.Exec(store::CreateTableStatement(db.Kind(), table, 0));
}

// Fractions of a second are dropped; an invalid moment, meaning no lock, gives an empty text.
QString LockTimeText(const QDateTime &moment) {
  return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace operators
