/*
 * Keeps the accounts in two tables, one with name, password hash and login data, the other with
 * role, active flag and lock-out. ListAccounts joins them, and the name lookup, the owner count
 * and the changes build on that list. Changes to an existing account go through ChangeAccount,
 * which reads the list anew inside a transaction, lets a callback alter the entry or refuse, and
 * then stores the role record. Passwords are hashed before the transaction opens, so the slow step
 * does not hold it up. Refusals travel as returned texts, and an empty text means success.
 */
#include "operators/accounts.h"

#include <QHash>

#include "operators/operator_table.h"
#include "operators/password_hash.h"
#include "store/separators.h"
#include "store/value_text.h"

namespace operators {

namespace {

const QString AccountExistsMessage = QStringLiteral("错误：帐号已存在。");

// Besides control characters such as tab and line feed, this catches invisible format characters,
// for example a zero-width joiner, which would let two different names look alike.
bool HasControlCharacter(const QString &text) {
  for (const QChar c : text) {
    switch (c.category()) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        return true;
      default:
        break;
    }
  }
  return false;
}

struct RoleRecord {
  Role role;
  bool active;
  int wrongPasswords;
  QDateTime lockedUntil;
};

// Sorted by rowid because the first record wins; StoreRoleRecord picks its row the same way, so
// the record that is read is also the one updated.
QHash<QString, RoleRecord> RoleRecords(store::Database &db) {
  QHash<QString, RoleRecord> records;
  const store::Rows rows =
      db.Query(QStringLiteral(
                   "SELECT \"账号\",\"身份\",\"有效性\",\"连续输错次数\",\"锁定截止时间\" FROM %1 "
                   "ORDER BY rowid")
                   .arg(store::Quoted(RoleTable)));
  for (const store::Row &row : rows) {
    if (records.contains(row[0])) continue;  // the first record of an account counts
    const QDateTime locked = row[4].isEmpty() ? QDateTime() : store::ReadDateTime(row[4]);
    records.insert(
        row[0], {ReadRole(row[1]), row[2] != store::FalseText, store::ReadInteger(row[3]), locked});
  }
  return records;
}

// A locked owner still counts, since a lock-out leaves the active flag alone.
int ActiveOwners(const QList<Account> &accounts) {
  int owners = 0;
  for (const Account &a : accounts) owners += a.active && a.role == Role::Owner;
  return owners;
}

// Runs change on the account inside one transaction; refusal texts come back as they are,
// failed writes as "错误：" and the reason.
QString ChangeAccount(store::Database &db, const QString &name,
                      const std::function<QString(QList<Account> &, Account &)> &change) {
  QString refusal;
  const QString failure = store::RunInTransaction(db, [&] {
    refusal.clear();
    // Listed inside the transaction, so the owner count that the callback checks comes from the
    // same transaction as the write.
    QList<Account> accounts = ListAccounts(db);
    for (Account &account : accounts) {
      if (account.name != name) continue;
      refusal = change(accounts, account);
      // An account without a role record gets one on its first successful change, which fixes the
      // role ListAccounts had derived for it. A refusal skips this write.
      if (refusal.isEmpty()) StoreRoleRecord(db, account);
      return;
    }
    refusal = NoSuchAccountMessage;
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  return refusal;
}

// The work fills a local variable by reference, so run may return only after the work has
// finished. Callers take an empty hash as a failure and stop before writing.
QString HashOrEmpty(const QString &password, const SlowWork &run) {
  QString hash;
  run([&hash, password] { hash = HashPassword(password); });
  return hash;
}

const QString HashFailedMessage = QStringLiteral("错误：密码无法加密（内存不足），未作任何改动。");

}  // namespace

void StoreRoleRecord(store::Database &db, const Account &account) {
  EnsureRoleTable(db);
  // An invalid lock time is stored as empty text, which RoleRecords reads back as not locked.
  const QVariantList values = {
      account.name, RoleText(account.role), account.active ? store::TrueText : store::FalseText,
      store::IntegerText(account.wrongPasswords),
      account.lockedUntil.isValid() ? LockTimeText(account.lockedUntil) : QString()};
  const QString first =
      db.Scalar(QStringLiteral("SELECT rowid FROM %1 WHERE \"账号\" = ?1 ORDER BY rowid LIMIT 1")
                    .arg(store::Quoted(RoleTable)),
                {account.name});
  if (first.isEmpty()) {
    db.Exec(QStringLiteral("INSERT INTO %1 (\"账号\",\"身份\",\"有效性\",\"连续输错次数\","
                           "\"锁定截止时间\") VALUES (?1,?2,?3,?4,?5)")
                .arg(store::Quoted(RoleTable)),
            values);
    return;
  }
  // The five values keep their places from the insert, and the rowid is added as the sixth.
  // Updating by rowid leaves later duplicate records of the account untouched.
  db.Exec(QStringLiteral("UPDATE %1 SET \"账号\" = ?1, \"身份\" = ?2, \"有效性\" = ?3, "
                         "\"连续输错次数\" = ?4, \"锁定截止时间\" = ?5 WHERE rowid = ?6")
              .arg(store::Quoted(RoleTable)),
          values + QVariantList{first.toLongLong()});
}

bool AnyAccount(store::Database &db) {
  return !db.Query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(store::Quoted(AccountTable)))
              .isEmpty();
}

QList<Account> ListAccounts(store::Database &db) {
  const QHash<QString, RoleRecord> roles = RoleRecords(db);
  QList<Account> accounts;
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT \"账号\",\"密码\",\"真实姓名\",\"登陆次数\",\"最后登陆时间\","
                              "\"最后退出时间\",\"注册时间\",\"记住帐号\" FROM %1 ORDER BY rowid")
                   .arg(store::Quoted(AccountTable)));
  for (const store::Row &row : rows) {
    Account a;
    a.name = row[0];
    a.passwordHash = row[1];
    a.realName = row[2];
    a.loginCount = row[3];
    a.lastLogin = row[4];
    a.lastLogout = row[5];
    a.registered = row[6];
    a.rememberAccount = row[7] == store::TrueText;
    if (const auto found = roles.constFind(a.name); found != roles.constEnd()) {
      a.role = found->role;
      a.active = found->active;
      a.wrongPasswords = found->wrongPasswords;
      a.lockedUntil = found->lockedUntil;
    } else {
      // The list is empty only at the first row of the table. If that account has a cashier record
      // and the second has none, the second still becomes a cashier, not an owner.
      a.role = accounts.isEmpty() ? Role::Owner : Role::Cashier;
    }
    accounts.append(a);
  }
  return accounts;
}

// Goes through the full list so that the result carries the joined role data and its defaults.
// Names must match exactly, including case.
std::optional<Account> FindAccount(store::Database &db, const QString &name) {
  for (const Account &account : ListAccounts(db)) {
    if (account.name == name) return account;
  }
  return std::nullopt;
}

// Blanks are trimmed only for the empty test; the length is taken from the name as passed, so
// callers trim first. QString counts UTF-16 units, so an emoji outside the basic plane takes two
// of the ten.
QString CheckAccountName(const QString &name) {
  if (name.trimmed().isEmpty()) return QStringLiteral("错误：帐号不能为空。");
  if (HasControlCharacter(name)) return QStringLiteral("错误：帐号不能含有控制字符。");
  if (name.size() > LongestAccountName) {
    return QStringLiteral("错误：帐号最长%1个字符。").arg(LongestAccountName);
  }
  return {};
}

QString CheckRealName(const QString &realName) {
  if (HasControlCharacter(realName)) return QStringLiteral("错误：真实姓名不能含有控制字符。");
  if (realName.size() > LongestRealName) {
    return QStringLiteral("错误：真实姓名最长%1个字符。").arg(LongestRealName);
  }
  return {};
}

// Lengths of 6 and 64 pass, while 5 and 65 are refused. The confirmation is compared last, so a
// password that breaks a rule gets that rule's message first.
QString CheckNewPassword(const QString &password, const QString &confirmation) {
  if (password.isEmpty()) return QStringLiteral("错误：密码不能为空。");
  if (HasControlCharacter(password)) return QStringLiteral("错误：密码不能含有控制字符。");
  if (password.size() < ShortestPassword) {
    return QStringLiteral("错误：密码至少要有%1个字符。").arg(ShortestPassword);
  }
  if (password.size() > LongestPassword) {
    return QStringLiteral("错误：密码最长%1个字符。").arg(LongestPassword);
  }
  if (password != confirmation) return QStringLiteral("错误：两次输入的密码不一致。");
  return {};
}

QString AddAccount(store::Database &db, const QString &typedName, const QString &typedRealName,
                   const QString &password, const QString &confirmation, const QDateTime &moment,
                   const SlowWork &run, Role *storedRole) {
  const QString name = typedName.trimmed();
  const QString realName = typedRealName.trimmed();
  // All three checks run before the loop starts; the first problem in the order name, real name,
  // password is the one returned.
  for (const QString &problem : {CheckAccountName(name), CheckRealName(realName),
                                 CheckNewPassword(password, confirmation)}) {
    if (!problem.isEmpty()) return problem;
  }
  // An early answer that saves the slow hashing for a name already taken. It does not replace the
  // check inside the transaction, because another till may add the same name while the hash is
  // computed.
  if (FindAccount(db, name)) return AccountExistsMessage;
  const QString hash = HashOrEmpty(password, run);
  if (hash.isEmpty()) return HashFailedMessage;

  QString refusal;
  const QString failure = store::RunInTransaction(db, [&] {
    refusal.clear();
    const QList<Account> accounts = ListAccounts(db);
    for (const Account &other : accounts) {
      if (other.name == name) {
        refusal = AccountExistsMessage;
        return;
      }
    }
    db.Exec(
        QStringLiteral("INSERT INTO %1 (\"账号\",\"密码\",\"真实姓名\",\"登陆次数\","
                       "\"最后登陆时间\",\"最后退出时间\",\"注册时间\",\"记住帐号\",\"记住密码\") "
                       "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)")
            .arg(store::Quoted(AccountTable)),
        {name, hash, realName, QStringLiteral("0"), QString(), QString(),
         store::DateTimeText(moment), store::FalseText, store::FalseText});
    // The untouched fields keep the defaults of Account: active, no wrong passwords, not locked.
    Account added;
    added.name = name;
    // The first account is the shop's owner: someone must be able to manage the others.
    added.role = accounts.isEmpty() ? Role::Owner : Role::Cashier;
    StoreRoleRecord(db, added);
    // Set before the transaction has ended, so the caller may rely on it only when the returned
    // text is empty.
    if (storedRole != nullptr) *storedRole = added.role;
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  return refusal;
}

QString ChangePassword(store::Database &db, const QString &name, const QString &password,
                       const QString &confirmation, const SlowWork &run) {
  if (const QString problem = CheckNewPassword(password, confirmation); !problem.isEmpty()) {
    return problem;
  }
  if (!FindAccount(db, name)) return NoSuchAccountMessage;
  const QString hash = HashOrEmpty(password, run);
  if (hash.isEmpty()) return HashFailedMessage;
  // The hash and the cleared lock-out are written in one transaction: the callback updates the
  // password, and ChangeAccount stores the role record afterwards.
  return ChangeAccount(db, name, [&](QList<Account> &, Account &account) {
    db.Exec(QStringLiteral("UPDATE %1 SET \"密码\" = ?1 WHERE \"账号\" = ?2")
                .arg(store::Quoted(AccountTable)),
            {hash, name});
    // The owner's reset is how a locked-out cashier gets back in.
    account.wrongPasswords = 0;
    account.lockedUntil = QDateTime();
    return QString();
  });
}

QString SetRole(store::Database &db, const QString &name, Role role) {
  return ChangeAccount(db, name, [role](QList<Account> &accounts, Account &account) {
    // Only taking the role from an active owner can lower the count. With two active owners the
    // first demotion passes and the second is refused; a switched-off owner can be demoted at any
    // time, as it was not counted.
    if (account.role == Role::Owner && role != Role::Owner && account.active &&
        ActiveOwners(accounts) <= 1) {
      return LastOwnerMessage;
    }
    account.role = role;
    return QString();
  });
}

QString SetActive(store::Database &db, const QString &name, bool active) {
  return ChangeAccount(db, name, [active](QList<Account> &accounts, Account &account) {
    // Switching on is never refused here, nor is switching off an account that is already off.
    if (!active && account.active && account.role == Role::Owner && ActiveOwners(accounts) <= 1) {
      return LastOwnerMessage;
    }
    account.active = active;
    return QString();
  });
}

}  // namespace operators
