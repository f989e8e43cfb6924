#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "operators/accounts.h"
#include "operators/slow_work.h"
#include "store/database.h"

// The login of an account and its end, with the lock-out after wrong passwords. The lock-out
// is stored, so ending and restarting the program does not lift it.
namespace operators {

constexpr int WrongPasswordsBeforeLock = 5;
constexpr int LockMinutes = 5;

struct LoginResult {
  bool ok = false;
  QString message;  // "错误：…" when not ok
  Account account;  // the account as it stands after the login, when ok
};

// Checks name and password at moment. A good password raises 登陆次数, writes
// 最后登陆时间 and clears the wrong-password count; rememberAccount makes this the one
// remembered account (记住帐号 "真", every other "假"), unticked forgets it. A wrong one
// counts, and the fifth in a row locks the account for LockMinutes minutes.
LoginResult LogIn(store::Database &db, const QString &name, const QString &password,
                  bool rememberAccount, const QDateTime &moment, const SlowWork &run = RunHere);

// The password check of an account found active, shared by the login and the owner's approval
// at the till: a locked account is refused without a check, a wrong password counts (the fifth
// in a row locks), a good one clears the count and runs onMatch (when given) on the account
// inside the same transaction, before the account's role record is written.
LoginResult CheckPasswordOf(store::Database &db, const Account &account, const QString &password,
                            const QDateTime &moment, const SlowWork &run,
                            const std::function<void(Account &)> &onMatch = {});

// Writes 最后退出时间 of the account.
QString RecordLogout(store::Database &db, const QString &name, const QDateTime &moment);

// The account whose 记住帐号 is "真" (the first such active one); empty when none.
QString RememberedAccount(store::Database &db);

inline const QString WrongLoginMessage = QStringLiteral("错误：帐号或密码不正确。");

}  // namespace operators
