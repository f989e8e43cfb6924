#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "operators/rights.h"
#include "operators/slow_work.h"
#include "store/database.h"

// The accounts of 注册信息 with their roles: adding one, a new password, owner or cashier,
// switched off. Each change is one transaction; a refused change writes nothing.
namespace operators {

struct Account {
  QString name;      // 账号, unique
  QString realName;  // 真实姓名
  Role role = Role::Cashier;
  bool active = true;
  QString passwordHash;  // 密码
  QString loginCount;    // 登陆次数
  QString lastLogin;     // 最后登陆时间
  QString lastLogout;    // 最后退出时间
  QString registered;    // 注册时间
  bool rememberAccount = false;
  int wrongPasswords = 0;  // in a row, since the last login or lock
  QDateTime lockedUntil;   // invalid when not locked
};

// Longest account name: it is stored in every document's 操作员, and 调价单 keeps ten.
constexpr int LongestAccountName = 10;
constexpr int LongestRealName = 50;
constexpr int ShortestPassword = 6;
constexpr int LongestPassword = 64;

bool AnyAccount(store::Database &db);
// Every account in table order. An account without its 操作员身份 record (one typed into
// 注册信息 by hand) is active, an owner when it is the first account, else a cashier.
QList<Account> ListAccounts(store::Database &db);
std::optional<Account> FindAccount(store::Database &db, const QString &name);

// The checks of typed texts: the empty text when fine, else "错误：…".
QString CheckAccountName(const QString &name);
QString CheckRealName(const QString &realName);
QString CheckNewPassword(const QString &password, const QString &confirmation);

// Adds an account (the first one an owner, later ones cashiers) with the hash of password.
// Which one is first is decided inside the writing transaction, never from what a till last
// saw; *storedRole (when given) says which role was stored. Returns the empty text, or why
// nothing was stored.
QString AddAccount(store::Database &db, const QString &name, const QString &realName,
                   const QString &password, const QString &confirmation, const QDateTime &moment,
                   const SlowWork &run = RunHere, Role *storedRole = nullptr);
// A new password, which also lifts a lock-out.
QString ChangePassword(store::Database &db, const QString &name, const QString &password,
                       const QString &confirmation, const SlowWork &run = RunHere);
// The last active owner keeps being one.
QString SetRole(store::Database &db, const QString &name, Role role);
QString SetActive(store::Database &db, const QString &name, bool active);

// Writes the account's role, state and lock-out into its 操作员身份 record (a new one when
// it has none); inside the caller's transaction.
void StoreRoleRecord(store::Database &db, const Account &account);

inline const QString LastOwnerMessage = QStringLiteral("错误：至少要保留一个有效的店主帐号。");
inline const QString NoSuchAccountMessage = QStringLiteral("错误：没有这个帐号。");

}  // namespace operators
