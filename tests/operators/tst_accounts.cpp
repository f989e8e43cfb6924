/*
 * Checks the account functions against a fresh shop database for each test: adding accounts,
 * hashing passwords, logging in and out, locking, changing roles and deriving rights. The
 * functions that store something return a message, empty on success, and the tests compare it and
 * then read the tables to see what was really written. Time is handed in as an argument, so lock
 * periods pass by adding seconds to one fixed moment instead of waiting. Rights are tested on a
 * Session alone, which needs no database.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "operators/accounts.h"
#include "operators/login.h"
#include "operators/operator_table.h"
#include "operators/password_hash.h"
#include "operators/session.h"
#include "store/value_text.h"

using operators::Account;
using operators::Right;
using operators::Role;

// Accounts, their password hashes, the login with its lock-out, and who may do what.
class AccountsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Held by pointer because it is replaced for every test, and once within a test to play a
  // restart of the program.
  std::unique_ptr<store::Database> m_db;
  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 0)};

  // Passes the password as its own confirmation and leaves the real name empty, so a refusal comes
  // from the name or the password itself.
  QString Add(const QString &name, const QString &password = QStringLiteral("secret1")) {
    return operators::AddAccount(*m_db, name, QString(), password, password, m_moment);
  }
  operators::LoginResult LogIn(const QString &name, const QString &password,
                               const QDateTime &moment, bool remember = false) {
    return operators::LogIn(*m_db, name, password, remember, moment);
  }
  // Returns the cells in the table's own column order, and an empty list for an unknown name. The
  // tests index it by position: 1 is the password hash, 3 the login count, 4 the last login, 5 the
  // logout and 6 the creation time. A column inserted before these shifts them all.
  QStringList AccountRecord(const QString &name) {
    const store::Rows rows =
        m_db->Query(QStringLiteral("SELECT * FROM \"注册信息\" WHERE \"账号\" = ?1"), {name});
    return rows.isEmpty() ? QStringList() : rows.first();
  }
  // Every cell of both account tables, for "nothing stored" and "no password anywhere".
  QStringList AllCells() {
    QStringList cells;
    // Both tables must exist here, so callers add an account first. The mark after each table
    // keeps a cell that moves from one table to the other from going unnoticed in a comparison.
    for (const QString &table : {operators::AccountTable, operators::RoleTable}) {
      for (const store::Row &row :
           m_db->Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(store::Quoted(table))))
        cells += row;
      cells += QStringLiteral("|");
    }
    return cells;
  }

 private slots:
  void initTestCase() {
    // Hashing has to be initialised once before the first hash. The cheap setting then holds for
    // the whole run, not for one test, so a test that switches it off must switch it on again.
    QVERIFY(operators::InitialisePasswordHashing());
    operators::UseCheapHashingForTesting(true);
  }
  void init() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), 2026, &error);
    QVERIFY2(m_db, qPrintable(error));
  }
  void cleanup() {
    // The directory outlives the single test, so the database is closed and then removed, or the
    // next test would find the accounts of this one.
    m_db.reset();
    RemoveDatabase(m_dir.path());
  }

  void aFreshShopHasNoAccountsAndNoRoleTable() {
    QVERIFY(!operators::AnyAccount(*m_db));
    QVERIFY(operators::ListAccounts(*m_db).isEmpty());
    // The role table comes with the first account, not with every shop.
    QVERIFY(!m_db->TableExists(operators::RoleTable));
  }

  void theFirstAccountIsAnOwnerTheOthersCashiers() {
    QCOMPARE(Add("boss"), QString());
    QCOMPARE(Add("anna"), QString());
    const QList<Account> accounts = operators::ListAccounts(*m_db);
    QCOMPARE(accounts.size(), 2);
    QCOMPARE(accounts[0].name, QStringLiteral("boss"));
    QCOMPARE(accounts[0].role, Role::Owner);
    QCOMPARE(accounts[1].role, Role::Cashier);
    QVERIFY(accounts[1].active);
    const QStringList record = AccountRecord("anna");
    QCOMPARE(record[3], QStringLiteral("0"));
    QCOMPARE(record[6], store::DateTimeText(m_moment));
    QCOMPARE(record[7], QStringLiteral("假"));
    QCOMPARE(record[8], QStringLiteral("假"));
    // The name alone decides: a different password does not make a second anna possible.
    QCOMPARE(Add("anna", "other12"), QStringLiteral("错误：帐号已存在。"));
  }

  void passwordsAreKeptOnlyAsArgon2idHashes() {
    QCOMPARE(Add("boss", "geheim-Passwort"), QString());
    const QString hash = AccountRecord("boss")[1];
    QVERIFY2(hash.startsWith("$argon2id$"), qPrintable(hash));
    // Looks for a fragment, so a password stored inside a longer text would be found as well.
    for (const QString &cell : AllCells()) QVERIFY(!cell.contains("geheim"));
    QVERIFY(operators::PasswordMatches(hash, "geheim-Passwort"));
    // Differs from the password only in the case of one letter, so matching has to respect case.
    QVERIFY(!operators::PasswordMatches(hash, "geheim-passwort"));
  }

  // The program's own limits: the interactive ones, whatever the tests use elsewhere.
  void theProgramHashesWithTheInteractiveLimits() {
    operators::UseCheapHashingForTesting(false);
    const QString hash = operators::HashPassword("秘密密码abc");
    // Switched back before the first check, because a failing check leaves the test at once and
    // later tests would run with the slow limits.
    operators::UseCheapHashingForTesting(true);
    // The prefix states the limits: 65536 KiB of memory (64 MiB), two passes and one lane.
    QVERIFY2(hash.startsWith("$argon2id$v=19$m=65536,t=2,p=1$"), qPrintable(hash));
    // Matching works under the cheap setting too, since the hash text carries the limits it was
    // made with.
    QVERIFY(operators::PasswordMatches(hash, "秘密密码abc"));
    QVERIFY(!operators::PasswordMatches(hash, "秘密密码abd"));
    // Two hashes of one password differ: each has its own salt.
    QVERIFY(operators::HashPassword("秘密密码abc") != hash);
  }

  // Each row breaks one rule and leaves the other fields acceptable, so the message can be tied to
  // that rule. Rows with a bad password repeat it as the confirmation, otherwise the mismatch
  // message could appear instead.
  void badInputStoresNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("realName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    const QString ok = QStringLiteral("secret1");
    QTest::newRow("empty name") << ""
                                << "" << ok << ok << "错误：帐号不能为空。";
    // A name of blanks only counts as empty and gets the same message.
    QTest::newRow("blank name") << "   "
                                << "" << ok << ok << "错误：帐号不能为空。";
    QTest::newRow("control in name") << "bo\tss"
                                     << "" << ok << ok << "错误：帐号不能含有控制字符。";
    QTest::newRow("line break in name") << "bo\nss"
                                        << "" << ok << ok << "错误：帐号不能含有控制字符。";
    QTest::newRow("11 characters") << "abcdefghijk"
                                   << "" << ok << ok << "错误：帐号最长10个字符。";
    QTest::newRow("10000 characters")
        << QString(10000, 'x') << "" << ok << ok << "错误：帐号最长10个字符。";
    QTest::newRow("control in real name")
        << "boss"
        << "王\x01" << ok << ok << "错误：真实姓名不能含有控制字符。";
    QTest::newRow("long real name")
        << "boss" << QString(10000, u'王') << ok << ok << "错误：真实姓名最长50个字符。";
    QTest::newRow("empty password") << "boss"
                                    << ""
                                    << ""
                                    << ""
                                    << "错误：密码不能为空。";
    QTest::newRow("five characters") << "boss"
                                     << ""
                                     << "12345"
                                     << "12345"
                                     << "错误：密码至少要有6个字符。";
    QTest::newRow("10000 characters password")
        << "boss"
        << "" << QString(10000, 'p') << QString(10000, 'p') << "错误：密码最长64个字符。";
    // DEL (0x7f) counts as a control character although it lies above the printable ASCII range.
    // At seven characters the password passes the length check.
    QTest::newRow("control in password") << "boss"
                                         << ""
                                         << "secret\x7f"
                                         << "secret\x7f"
                                         << "错误：密码不能含有控制字符。";
    QTest::newRow("not confirmed") << "boss"
                                   << "" << ok << "secret2"
                                   << "错误：两次输入的密码不一致。";
  }
  void badInputStoresNothing() {
    QFETCH(QString, name);
    QFETCH(QString, realName);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    // Creates both tables and gives the comparison something to compare. The name differs from
    // those in the rows, so no row fails as a duplicate.
    QCOMPARE(Add("first"), QString());
    const QStringList before = AllCells();
    QCOMPARE(operators::AddAccount(*m_db, name, realName, password, confirmation, m_moment),
             message);
    QCOMPARE(AllCells(), before);
  }

  void aGoodLoginCountsAndRemembers() {
    QCOMPARE(Add("boss"), QString());
    QCOMPARE(Add("anna"), QString());
    // The last argument asks to be remembered. A good login raises the count from 0 to 1 and
    // stores the given moment as the last login.
    operators::LoginResult result = LogIn("anna", "secret1", m_moment, true);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(result.account.role, Role::Cashier);
    QCOMPARE(AccountRecord("anna")[3], QStringLiteral("1"));
    QCOMPARE(AccountRecord("anna")[4], store::DateTimeText(m_moment));
    QCOMPARE(operators::RememberedAccount(*m_db), QStringLiteral("anna"));
    // Only one account is remembered; unticked forgets it.
    QVERIFY(LogIn("boss", "secret1", m_moment.addSecs(60), true).ok);
    // boss's login took the mark away from anna's record, which is how one remembered account at
    // most is kept.
    QCOMPARE(AccountRecord("anna")[7], QStringLiteral("假"));
    QCOMPARE(operators::RememberedAccount(*m_db), QStringLiteral("boss"));
    QVERIFY(LogIn("boss", "secret1", m_moment.addSecs(120), false).ok);
    QCOMPARE(operators::RememberedAccount(*m_db), QString());
    // Two good logins make 2, whether or not the account was to be remembered.
    QCOMPARE(AccountRecord("boss")[3], QStringLiteral("2"));
    QCOMPARE(AccountRecord("boss")[8], QStringLiteral("假"));

    QCOMPARE(operators::RecordLogout(*m_db, "boss", m_moment.addSecs(3600)), QString());
    QCOMPARE(AccountRecord("boss")[5], store::DateTimeText(m_moment.addSecs(3600)));
  }

  void refusedLogins_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << ""
                             << "secret1"
                             << "错误：请选择帐号。";
    QTest::newRow("no password") << "boss"
                                 << ""
                                 << "错误：请输入密码。";
    // The same wording as for a wrong password, but without the number of tries left.
    QTest::newRow("unknown account") << "nobody"
                                     << "secret1"
                                     << "错误：帐号或密码不正确。";
    // Five wrong passwords lock an account, so after the first one 5 - 1 = 4 are left.
    QTest::newRow("wrong password") << "boss"
                                    << "secret2"
                                    << "错误：帐号或密码不正确，再输错4次帐号将锁定5分钟。";
  }
  void refusedLogins() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QCOMPARE(Add("boss"), QString());
    const operators::LoginResult result = LogIn(name, password, m_moment);
    QVERIFY(!result.ok);
    QCOMPARE(result.message, message);
    // A refused login leaves both the login count and the last login as they were.
    QCOMPARE(AccountRecord("boss")[3], QStringLiteral("0"));
    QCOMPARE(AccountRecord("boss")[4], QString());
  }

  // A hand-edited 密码 is a wrong password, never an open door.
  void anUnreadableHashNeverMatches_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "";
    QTest::newRow("the password itself") << "secret1";
    QTest::newRow("cut short") << "$argon2id$v=19$m=8,t=1,p=1$abc";
    QTest::newRow("other scheme") << "$1$abc$secret1";
    QTest::newRow("not ascii") << "$argon2id$v=19$密码";
    QTest::newRow("far too long") << QString(5000, 'a');
  }
  void anUnreadableHashNeverMatches() {
    QFETCH(QString, stored);
    QCOMPARE(Add("boss"), QString());
    m_db->Exec("UPDATE \"注册信息\" SET \"密码\" = ?1", {stored});
    QVERIFY(!operators::PasswordMatches(stored, "secret1"));
    // Entering the stored text itself must fail too, which a plain comparison of the two texts
    // would let through.
    QVERIFY(!operators::PasswordMatches(stored, stored));
    QVERIFY(!LogIn("boss", "secret1", m_moment).ok);
    // For the empty row another password is used: an empty one is refused with a message of its
    // own and would prove nothing about the hash.
    QVERIFY(!LogIn("boss", stored.isEmpty() ? "x" : stored, m_moment).ok);
  }

  // Follows the lock along a time line in seconds from the fixed moment: locked at 0, still locked
  // at 240, free at 300, then four wrong tries and a good login at 400.
  void fiveWrongPasswordsLockForFiveMinutesEvenAfterARestart() {
    QCOMPARE(Add("boss"), QString());
    QCOMPARE(Add("anna"), QString());
    // The first wrong try announces 4 more, the fourth 1 more.
    for (int wrong = 1; wrong <= 4; ++wrong) {
      const operators::LoginResult r = LogIn("anna", "wrong12", m_moment);
      QCOMPARE(
          r.message,
          QStringLiteral("错误：帐号或密码不正确，再输错%1次帐号将锁定5分钟。").arg(5 - wrong));
    }
    // The fifth wrong password sets the lock and already reports it.
    const QString locked = LogIn("anna", "wrong12", m_moment).message;
    QVERIFY2(locked.contains("已锁定") && locked.contains("5分钟"), qPrintable(locked));
    // The program ends and starts again: the lock is in the database.
    QString error;
    // The second database object is opened from the path of the first, which is released only when
    // the new one is assigned.
    m_db = store::Database::OpenLocation(m_db->Path(), &error);
    QVERIFY2(m_db, qPrintable(error));
    // Four of the five minutes are over, so even the right password is refused and one minute is
    // announced.
    const operators::LoginResult during = LogIn("anna", "secret1", m_moment.addSecs(4 * 60));
    QVERIFY(!during.ok);
    QVERIFY2(during.message.contains("请1分钟后再试"), qPrintable(during.message));
    QCOMPARE(AccountRecord("anna")[3], QStringLiteral("0"));
    // Other accounts are not locked.
    QVERIFY(LogIn("boss", "secret1", m_moment.addSecs(60)).ok);
    // After exactly 300 seconds the lock is over; the last second does not count as locked.
    QVERIFY(LogIn("anna", "secret1", m_moment.addSecs(5 * 60)).ok);
    // A good login starts the count again.
    for (int wrong = 1; wrong <= 4; ++wrong)
      QVERIFY(!LogIn("anna", "x12345", m_moment.addSecs(400)).ok);
    // Four wrong tries are one short of the lock, so the right password still works.
    QVERIFY(LogIn("anna", "secret1", m_moment.addSecs(400)).ok);
    // Had the login not cleared the count, this would be the fifth wrong try and lock the account.
    // Instead 4 are left again.
    QVERIFY(LogIn("anna", "x12345", m_moment.addSecs(401)).message.contains("再输错4次"));
  }

  void aNewPasswordLiftsTheLock() {
    QCOMPARE(Add("boss"), QString());
    for (int wrong = 0; wrong < 5; ++wrong) LogIn("boss", "wrong12", m_moment);
    QVERIFY(!LogIn("boss", "secret1", m_moment).ok);
    // A refused change comes first: the new password is held to the same minimum length as that of
    // a new account.
    QCOMPARE(operators::ChangePassword(*m_db, "boss", "short", "short"),
             QStringLiteral("错误：密码至少要有6个字符。"));
    QCOMPARE(operators::ChangePassword(*m_db, "nobody", "newpass1", "newpass1"),
             operators::NoSuchAccountMessage);
    QCOMPARE(operators::ChangePassword(*m_db, "boss", "newpass1", "newpass1"), QString());
    // The old password fails and counts as one wrong try, too few to lock.
    QVERIFY(!LogIn("boss", "secret1", m_moment).ok);
    // Same moment as the wrong tries, so the lock was lifted by the new password and not by time
    // passing.
    QVERIFY(LogIn("boss", "newpass1", m_moment).ok);
  }

  void theLastActiveOwnerStays() {
    QCOMPARE(Add("boss"), QString());
    QCOMPARE(Add("anna"), QString());
    // The rule guards both ways of losing the last active owner: changing the role and switching
    // the account off.
    QCOMPARE(operators::SetRole(*m_db, "boss", Role::Cashier), operators::LastOwnerMessage);
    QCOMPARE(operators::SetActive(*m_db, "boss", false), operators::LastOwnerMessage);
    // The refusals must also have changed nothing. FindAccount gives an optional, dereferenced
    // here because boss exists.
    QCOMPARE(operators::FindAccount(*m_db, "boss")->role, Role::Owner);
    QVERIFY(operators::FindAccount(*m_db, "boss")->active);
    // With a second owner the first may step down.
    QCOMPARE(operators::SetRole(*m_db, "anna", Role::Owner), QString());
    QCOMPARE(operators::SetActive(*m_db, "boss", false), QString());
    // boss still has the owner's role but is switched off, and only active owners count. That
    // makes anna the last one.
    QCOMPARE(operators::SetRole(*m_db, "anna", Role::Cashier), operators::LastOwnerMessage);
    QCOMPARE(operators::SetActive(*m_db, "boss", true), QString());
    // Switched on again, boss is an active owner without a new SetRole, so anna may step down.
    QCOMPARE(operators::SetRole(*m_db, "anna", Role::Cashier), QString());
    QCOMPARE(operators::SetRole(*m_db, "nobody", Role::Owner), operators::NoSuchAccountMessage);
  }

  void aSwitchedOffAccountCannotLogIn() {
    QCOMPARE(Add("boss"), QString());
    QCOMPARE(Add("anna"), QString());
    QCOMPARE(operators::SetActive(*m_db, "anna", false), QString());
    // The password is right, so only the switched-off state can refuse this login.
    const operators::LoginResult r = LogIn("anna", "secret1", m_moment);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("错误：帐号“anna”已停用，请与店主联系。"));
  }

  // An account typed into 注册信息 without its role record: the first one is the owner.
  void accountsWithoutARoleRecord() {
    // Writing by SQL goes round AddAccount, which would also have stored a role.
    m_db->Exec("INSERT INTO \"注册信息\" (\"账号\",\"密码\") VALUES ('old', ?1)",
               {operators::HashPassword("secret1")});
    m_db->Exec("INSERT INTO \"注册信息\" (\"账号\",\"密码\") VALUES ('older', ?1)",
               {operators::HashPassword("secret1")});
    const QList<Account> accounts = operators::ListAccounts(*m_db);
    // Without records the roles follow from the order of the accounts: the first is the owner,
    // later ones are cashiers.
    QCOMPARE(accounts[0].role, Role::Owner);
    QCOMPARE(accounts[1].role, Role::Cashier);
    QVERIFY(LogIn("older", "secret1", m_moment).ok);
    // SetRole has to work although there is no role record yet to change.
    QCOMPARE(operators::SetRole(*m_db, "older", Role::Owner), QString());
    QCOMPARE(operators::FindAccount(*m_db, "older")->role, Role::Owner);
    // The inserted record named no login count, and the one login above still brings it to 1.
    QCOMPARE(operators::FindAccount(*m_db, "older")->loginCount, QStringLiteral("1"));
  }

  // The right travels as an int and is cast back in the test. The second column says whether a
  // cashier has it; an owner is expected to have each of them.
  void rights_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("cashier");
    QTest::newRow("sell") << int(Right::Sell) << true;
    QTest::newRow("look up goods") << int(Right::LookUpGoods) << true;
    QTest::newRow("read stock") << int(Right::ReadStock) << true;
    QTest::newRow("take in purchases") << int(Right::TakeInPurchases) << true;
    QTest::newRow("adjust prices") << int(Right::AdjustPrices) << false;
    QTest::newRow("price unpriced goods") << int(Right::PriceUnpricedGoods) << false;
    QTest::newRow("change master data") << int(Right::ChangeMasterData) << false;
    QTest::newRow("see profit") << int(Right::SeeProfit) << false;
    QTest::newRow("restore backup") << int(Right::RestoreBackup) << false;
    QTest::newRow("manage accounts") << int(Right::ManageAccounts) << false;
  }
  void rights() {
    QFETCH(int, right);
    QFETCH(bool, cashier);
    const auto r = Right(right);
    // A new session takes it that no accounts exist, so the sign-in below neither limits the
    // rights nor sets a name.
    operators::Session session;
    // No accounts: everything, as before accounts existed; no operator's name.
    session.SignIn("ghost", Role::Cashier);
    QCOMPARE(session.Require(r), QString());
    QCOMPARE(session.OperatorName(), QString());
    session.SignOut();
    session.SetAccountsExist(true);
    // On the login page nobody may do anything.
    QCOMPARE(session.Require(r), operators::NoRightMessage);
    session.SignIn("anna", Role::Cashier);
    // Allows and Require have to agree: one gives the answer as a bool, the other as an empty text
    // or the refusal.
    QCOMPARE(session.Allows(r), cashier);
    QCOMPARE(session.Require(r), cashier ? QString() : operators::NoRightMessage);
    QCOMPARE(session.OperatorName(), QStringLiteral("anna"));
    // Signs in over anna without signing out first; the new role has to replace the old one.
    session.SignIn("boss", Role::Owner);
    QCOMPARE(session.Require(r), QString());
  }
};

QTEST_GUILESS_MAIN(AccountsTest)
#include "tst_accounts.moc"
