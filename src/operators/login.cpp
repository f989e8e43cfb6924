/*
 * Checks passwords against stored accounts and keeps the login figures and the lock-out. LogIn
 * turns away bad input and inactive accounts, then hands over to CheckPasswordOf, which does the
 * slow hash check first and then opens one transaction to read the account afresh and write the
 * result. LogIn's own updates run inside that transaction through onMatch, so the count reset and
 * the login figures are stored together. Refusals come back as messages in LoginResult.
 */
#include "operators/login.h"

#include <cmath>

#include "operators/operator_table.h"
#include "operators/password_hash.h"
#include "store/separators.h"
#include "store/value_text.h"

namespace operators {

namespace {

QString LockedMessage(const Account &account, const QDateTime &moment) {
  const qint64 seconds = moment.secsTo(account.lockedUntil);
  // Rounds up to whole minutes, so the operator is never told to come back too early: 61 seconds
  // left gives (61 + 59) / 60 = 2 minutes, and 300 gives 5.
  const qint64 minutes = qMax<qint64>(1, (seconds + 59) / 60);
  return QStringLiteral(
             "错误：密码连续输错%1次，帐号“%2”已锁定，请%3分钟后再试，或请店主重设密码。")
      .arg(WrongPasswordsBeforeLock)
      .arg(account.name)
      .arg(minutes);
}

// The end moment itself no longer counts as locked, and an account without a valid end is not
// locked.
bool LockedAt(const Account &account, const QDateTime &moment) {
  return account.lockedUntil.isValid() && moment < account.lockedUntil;
}

}  // namespace

LoginResult CheckPasswordOf(store::Database &db, const Account &found, const QString &password,
                            const QDateTime &moment, const SlowWork &run,
                            const std::function<void(Account &)> &onMatch) {
  LoginResult result;
  const QString name = found.name;
  if (LockedAt(found, moment)) {
    result.message = LockedMessage(found, moment);
    return result;
  }
  bool matches = false;
  const QString hash = found.passwordHash;
  // Hashing is slow on purpose, so it runs before the transaction and does not hold the database
  // meanwhile. The work writes to matches by reference, so run must not return before it has
  // finished.
  run([&matches, hash, password] { matches = PasswordMatches(hash, password); });

  QString outcome;
  const QString failure = store::RunInTransaction(db, [&] {
    outcome.clear();
    std::optional<Account> account = FindAccount(db, name);
    if (!account) {
      outcome = WrongLoginMessage;
      return;
    }
    // Another till may have locked it while the password was being checked.
    if (LockedAt(*account, moment)) {
      outcome = LockedMessage(*account, moment);
      return;
    }
    if (!matches) {
      account->wrongPasswords += 1;
      // The count restarts at 0 when the lock is set, so after the lock ends the operator has five
      // tries again. With a limit of 5, the fourth wrong password leaves 5 - 4 = 1 in the message
      // and the fifth locks for 5 * 60 = 300 seconds.
      if (account->wrongPasswords >= WrongPasswordsBeforeLock) {
        account->wrongPasswords = 0;
        account->lockedUntil = moment.addSecs(LockMinutes * 60);
        outcome = LockedMessage(*account, moment);
      } else {
        outcome = QStringLiteral("错误：帐号或密码不正确，再输错%1次帐号将锁定%2分钟。")
                      .arg(WrongPasswordsBeforeLock - account->wrongPasswords)
                      .arg(LockMinutes);
      }
      // A wrong password leaves the body by a plain return with its text in outcome, not as a
      // failure, because the raised count has to be stored.
      StoreRoleRecord(db, *account);
      return;
    }
    account->wrongPasswords = 0;
    account->lockedUntil = QDateTime();
    if (onMatch) onMatch(*account);
    StoreRoleRecord(db, *account);
    result.account = *account;
  });
  // The body may have filled result.account before the transaction failed, so callers must look at
  // ok before using the account.
  if (!failure.isEmpty()) {
    result.message = QStringLiteral("错误：") + failure;
    return result;
  }
  result.ok = outcome.isEmpty();
  result.message = outcome;
  if (!result.ok) result.account = Account();
  return result;
}

LoginResult LogIn(store::Database &db, const QString &typedName, const QString &password,
                  bool rememberAccount, const QDateTime &moment, const SlowWork &run) {
  LoginResult result;
  const QString name = typedName.trimmed();
  if (name.isEmpty()) {
    result.message = QStringLiteral("错误：请选择帐号。");
    return result;
  }
  if (password.isEmpty()) {
    result.message = QStringLiteral("错误：请输入密码。");
    return result;
  }
  const std::optional<Account> found = FindAccount(db, name);
  if (!found) {
    result.message = WrongLoginMessage;
    return result;
  }
  if (!found->active) {
    result.message = QStringLiteral("错误：帐号“%1”已停用，请与店主联系。").arg(name);
    return result;
  }
  return CheckPasswordOf(db, *found, password, moment, run, [&](Account &account) {
    // The count is kept as text and is raised from the record read inside the transaction, not
    // from the earlier lookup.
    account.loginCount = store::IntegerText(store::ReadInteger(account.loginCount) + 1);
    account.lastLogin = store::DateTimeText(moment);
    account.rememberAccount = rememberAccount;
    const QString table = store::Quoted(AccountTable);
    if (rememberAccount) {
      // Only a ticked box clears the mark on the other accounts; an unticked one changes this
      // account alone, through the update below.
      db.Exec(QStringLiteral("UPDATE %1 SET \"记住帐号\" = ?1 WHERE \"账号\" <> ?2").arg(table),
              {store::FalseText, name});
    }
    db.Exec(QStringLiteral("UPDATE %1 SET \"登陆次数\" = ?1, \"最后登陆时间\" = ?2, "
                           "\"记住帐号\" = ?3, \"记住密码\" = ?4 WHERE \"账号\" = ?5")
                .arg(table),
            {account.loginCount, account.lastLogin,
             rememberAccount ? store::TrueText : store::FalseText, store::FalseText, name});
  });
}

QString RecordLogout(store::Database &db, const QString &name, const QDateTime &moment) {
  const QString failure = store::RunInTransaction(db, [&] {
    db.Exec(QStringLiteral("UPDATE %1 SET \"最后退出时间\" = ?1 WHERE \"账号\" = ?2")
                .arg(store::Quoted(AccountTable)),
            {store::DateTimeText(moment), name});
  });
  return failure.isEmpty() ? QString() : QStringLiteral("错误：") + failure;
}

// Inactive accounts are passed over even when marked, so the login page never preselects one that
// cannot log in.
QString RememberedAccount(store::Database &db) {
  for (const Account &account : ListAccounts(db)) {
    if (account.rememberAccount && account.active) return account.name;
  }
  return {};
}

}  // namespace operators
