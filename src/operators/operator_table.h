#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// 注册信息 keeps its nine columns; what accounts need beyond them (role, switched off, the
// lock-out after wrong passwords) lives in a table of its own, 操作员身份, one record per
// account, created with the first account.
namespace operators {

inline const QString AccountTable = QStringLiteral("注册信息");
inline const QString RoleTable = QStringLiteral("操作员身份");

// Creates 操作员身份 when missing; inside the caller's transaction.
void EnsureRoleTable(store::Database &db);

// Stored lock-out ends are read back to the second.
QString LockTimeText(const QDateTime &moment);

}  // namespace operators
