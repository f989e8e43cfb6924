/*
 * Runs the approval check and the go-on rule against real accounts in a database made afresh for
 * each test row. The early tests pass an account, a password and a moment to the approval check,
 * then read the accounts back to see what was counted. The later ones need no password: they set
 * up a session by hand and ask whether a right, with or without an approval, lets the action
 * proceed. Time is handed in as an argument throughout, so a lock can run out without waiting.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "operators/accounts.h"
#include "operators/login.h"
#include "operators/owner_approval.h"
#include "operators/password_hash.h"
#include "operators/session.h"
#include "store/offline_switch.h"

using operators::OwnerApproval;
using operators::Right;
using operators::Role;

// The owner's approval at the till: whose password approves, how wrong ones count, and the
// one rule of whether an action that needs a right goes on.
class OwnerApprovalTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Opened in init and released in cleanup, so no account, count or lock carries over from one row
  // to the next.
  std::unique_ptr<store::Database> m_db;
  // The fixed "now" of the tests; later moments are written as seconds added to it.
  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 0)};

  operators::ApprovalCheck Check(const QString &account, const QString &password,
                                 const QDateTime &moment) {
    return operators::CheckOwnerApproval(*m_db, account, password, moment);
  }
  // Reads the account from the database at each call, so a value taken earlier stays as a snapshot
  // to compare with. The name must exist, as the result is dereferenced unchecked.
  operators::Account Account(const QString &name) { return *operators::FindAccount(*m_db, name); }

 private slots:
  void initTestCase() {
    QVERIFY(operators::InitialisePasswordHashing());
    // init adds three accounts with passwords before each data row, so full-strength hashing would
    // be paid for many times over.
    operators::UseCheapHashingForTesting(true);
  }
  void init() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), 2026, &error);
    QVERIFY2(m_db, qPrintable(error));
    QCOMPARE(operators::AddAccount(*m_db, "boss", "王", "boss1234", "boss1234", m_moment), QString());
    QCOMPARE(operators::AddAccount(*m_db, "anna", "李", "anna1234", "anna1234", m_moment), QString());
    QCOMPARE(operators::AddAccount(*m_db, "rose", "赵", "rose1234", "rose1234", m_moment), QString());
    // rose has to be made an owner, while boss, the first account added, approves in the tests
    // without any SetRole. anna stays a cashier.
    QCOMPARE(operators::SetRole(*m_db, "rose", Role::Owner), QString());
  }
  void cleanup() {
    // The connection is closed before its files are removed; the directory itself is shared by all
    // tests.
    m_db.reset();
    RemoveDatabase(m_dir.path());
  }

  void onlyAnOwnersOwnPasswordApproves_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("wrongCounted");  // boss's wrong-password count afterwards
    QTest::newRow("owner's password") << "boss" << "boss1234" << "" << 0;
    QTest::newRow("second owner") << "rose" << "rose1234" << "" << 0;
    QTest::newRow("account typed with blanks") << " boss " << "boss1234" << "" << 0;
    // One wrong password of the five that lock leaves four, the number the message gives.
    QTest::newRow("wrong password")
        << "boss" << "boss12345" << "错误：帐号或密码不正确，再输错4次帐号将锁定5分钟。" << 1;
    QTest::newRow("the cashier's password for the owner")
        << "boss" << "anna1234" << "错误：帐号或密码不正确，再输错4次帐号将锁定5分钟。" << 1;
    QTest::newRow("the cashier's own account") << "anna" << "anna1234" << operators::NotAnOwnerMessage << 0;
    // An empty or overlong password is turned away without counting as a wrong guess, so boss's
    // count stays 0.
    QTest::newRow("empty password") << "boss" << "" << "错误：请输入密码。" << 0;
    QTest::newRow("overlong password")
        << "boss" << QString(operators::LongestPassword + 1, QLatin1Char('b')) << "错误：密码最长64个字符。" << 0;
    QTest::newRow("no account") << "" << "boss1234" << operators::ChooseOwnerMessage << 0;
    // One letter short of boss: the name must match whole, and the miss is not counted against
    // boss.
    QTest::newRow("unknown account") << "bos" << "boss1234" << operators::WrongLoginMessage << 0;
  }
  void onlyAnOwnersOwnPasswordApproves() {
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(int, wrongCounted);
    const operators::Account before = Account("boss");
    const operators::ApprovalCheck check = Check(account, password, m_moment);
    QCOMPARE(check.message, message);
    // Exactly one of the two is given: an approval, or a message saying why not.
    QCOMPARE(check.approval.has_value(), message.isEmpty());
    if (check.approval) {
      // The approval carries the account name without the blanks typed around it.
      QCOMPARE(check.approval->owner, account.trimmed());
      QCOMPARE(check.approval->time, m_moment);
    }
    QCOMPARE(Account("boss").wrongPasswords, wrongCounted);
    // An approval is no login: the owner's logins are not touched.
    QCOMPARE(Account("boss").loginCount, before.loginCount);
    QCOMPARE(Account("boss").lastLogin, before.lastLogin);
    QCOMPARE(Account("anna").wrongPasswords, 0);
  }

  void wrongPasswordsLockTheOwnerAsAtTheLogin() {
    // Four wrong guesses, none of which may approve; the fifth, below, brings the lock.
    for (int i = 1; i < operators::WrongPasswordsBeforeLock; ++i) {
      QVERIFY(!Check("boss", "guess" + QString::number(i), m_moment).approval);
    }
    const QString locked = Check("boss", "guess5", m_moment).message;
    QVERIFY2(locked.contains("已锁定"), qPrintable(locked));
    // Locked: the right password neither approves nor logs in, until the lock ends.
    QVERIFY2(Check("boss", "boss1234", m_moment.addSecs(60)).message.contains("已锁定"),
             "a locked owner approved");
    // The lock is shared: wrong passwords typed for an approval keep the owner from logging in as
    // well.
    QVERIFY(!operators::LogIn(*m_db, "boss", "boss1234", false, m_moment.addSecs(60)).ok);
    // One second past the lock's end, counted from the fifth guess. The tries made at 60 seconds
    // must not have prolonged it.
    QVERIFY(Check("boss", "boss1234", m_moment.addSecs(operators::LockMinutes * 60 + 1)).approval);
    // The other owner was never locked.
    QVERIFY(Check("rose", "rose1234", m_moment.addSecs(60)).approval);
  }

  void aSwitchedOffOrDemotedOwnerCannotApprove() {
    QCOMPARE(operators::SetRole(*m_db, "boss", Role::Cashier), QString());
    QCOMPARE(Check("boss", "boss1234", m_moment).message, operators::NotAnOwnerMessage);
    // boss is an owner again before rose is switched off, so the shop has an active owner at every
    // step.
    QCOMPARE(operators::SetRole(*m_db, "boss", Role::Owner), QString());
    QCOMPARE(operators::SetActive(*m_db, "rose", false), QString());
    QCOMPARE(Check("rose", "rose1234", m_moment).message,
             QStringLiteral("错误：帐号“rose”已停用，不能授权。"));
    QVERIFY(Check("boss", "boss1234", m_moment).approval);
  }

  void theRuleAllowsTheRightOrAnApproval_data() {
    QTest::addColumn<bool>("accounts");
    QTest::addColumn<QString>("signedIn");  // empty: nobody
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("shop without accounts") << false << "" << int(Role::Cashier) << false << true;
    QTest::newRow("owner alone") << true << "boss" << int(Role::Owner) << false << true;
    QTest::newRow("cashier alone") << true << "anna" << int(Role::Cashier) << false << false;
    QTest::newRow("cashier approved") << true << "anna" << int(Role::Cashier) << true << true;
    QTest::newRow("nobody signed in") << true << "" << int(Role::Cashier) << false << false;
    // An approval adds to a signed-in operator's rights; it does not stand in for signing in.
    QTest::newRow("nobody signed in, approval") << true << "" << int(Role::Cashier) << true << false;
  }
  void theRuleAllowsTheRightOrAnApproval() {
    QFETCH(bool, accounts);
    QFETCH(QString, signedIn);
    QFETCH(int, role);
    QFETCH(bool, approved);
    QFETCH(bool, goesOn);
    operators::Session session;
    session.SetAccountsExist(accounts);
    if (!signedIn.isEmpty()) session.SignIn(signedIn, Role(role));
    std::optional<OwnerApproval> approval;
    // Built by hand with no password check, since the rule looks only at whether an approval is
    // present.
    if (approved) approval = OwnerApproval{"boss", m_moment};
    // Rights a cashier lacks, so "cashier alone" must fail for each of them.
    for (const Right right : {Right::SellBelowPrice, Right::SellNonPositiveQuantity,
                              Right::PriceUnpricedGoods}) {
      QCOMPARE(operators::MayGoOn(session, right, approval), goesOn);
    }
  }

  // A till selling offline: selling and reading its copy go on; every other right is refused
  // with the reason, for the owner too, in a shop without accounts too, and no approval lets
  // it through.
  void offlineOnlySellingGoesOn_data() {
    QTest::addColumn<bool>("accounts");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("goesOn");
    // Written out by hand: a right missing here is not tested. Selling below price goes on
    // offline, but selling a non-positive quantity does not.
    const QList<QPair<Right, bool>> rights = {
        {Right::Sell, true},           {Right::LookUpGoods, true},
        {Right::ReadStock, true},      {Right::SellBelowPrice, true},
        {Right::SeeProfit, true},      {Right::TakeBackSales, false},
        {Right::TakeInPurchases, false}, {Right::AdjustPrices, false},
        {Right::ChangeMasterData, false}, {Right::ServeMembers, false},
        {Right::TakeStock, false},     {Right::CountStock, false},
        {Right::WriteOffStock, false}, {Right::SellNonPositiveQuantity, false},
        {Right::DropHeldSales, false}, {Right::ReadDocuments, false},
        {Right::ChangeShopSettings, false}, {Right::ManageAccounts, false}};
    for (const bool accounts : {true, false}) {
      for (const auto &[right, goesOn] : rights) {
        // The number keeps row names distinct, such as "owner, right 3"; 18 rights in two kinds of
        // shop make 36 rows.
        QTest::addRow("%s, right %d", accounts ? "owner" : "no accounts", int(right))
            << accounts << int(right) << goesOn;
      }
    }
  }
  void offlineOnlySellingGoesOn() {
    QFETCH(bool, accounts);
    QFETCH(int, right);
    QFETCH(bool, goesOn);
    operators::Session session;
    session.SetAccountsExist(accounts);
    if (accounts) session.SignIn("boss", Role::Owner);
    // Allowed while online, so a refusal further down can only come from being offline.
    QCOMPARE(session.Require(Right(right)), QString());
    session.SetOffline(true);
    QCOMPARE(session.Require(Right(right)),
             goesOn ? QString() : QStringLiteral("错误：") + store::OfflineRefusal);
    QCOMPARE(session.Allows(Right(right)), goesOn);
    // Even with an owner's approval in hand, the answer must equal that of the session alone.
    QCOMPARE(operators::MayGoOn(session, Right(right), OwnerApproval{"boss", m_moment}), goesOn);
    // Back online the same session regains its rights without a new sign-in.
    session.SetOffline(false);
    QCOMPARE(session.Require(Right(right)), QString());
  }
};

QTEST_GUILESS_MAIN(OwnerApprovalTest)
#include "tst_owner_approval.moc"
