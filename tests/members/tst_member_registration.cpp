/*
 * Checks how members are registered, looked up, changed and switched off, and which money amounts
 * are accepted, mostly by calling the member functions and reading the table back. Qt Test runs
 * each private slot as a test; a slot with a twin ending in _data runs once for each row of that
 * twin and fetches the columns by name. Tests that touch the database build their own
 * SalesFixture, so none leans on members left by another. Calls that write return an empty text on
 * success and otherwise the reason for refusing.
 */
#include <QtTest>

#include "member_fixture_helper.h"
#include "members/member_checks.h"
#include "operators/password_hash.h"

using namespace members;
using member_fixture::Form;
using member_fixture::Moment;

class MemberRegistrationTest : public QObject {
  Q_OBJECT
 private slots:
  void newMemberIsStoredWithZeroCounters() {
    SalesFixture f;
    QCOMPARE(AddMember(f.Db(), Form("A1001", "李四", "13800138000", "银卡会员"), Moment), QString());
    // The raw row is compared in table order, so moving a column breaks the test; cells after the
    // 18th are not looked at. The registration time is Moment written without leading zeros (9时,
    // 7秒), and as no PIN was given 密码 stays empty instead of holding a hash.
    const store::Rows rows = f.All("会员表");
    QCOMPARE(rows.size(), 1);
    // 会员类别 账号 姓名 性别 身份证号 住址 密码 注册时间 使用次数 充值总额 消费总额 现金余额
    // 最后使用日期 拥有积分 已使用积分 联系电话 有效性 备用
    QCOMPARE(rows[0].mid(0, 18),
             QStringList({"银卡会员", "A1001", "李四", "男", "", "东街1号", "", "2019年1月5日9时40分7秒",
                          "0", "0", "0", "0", "", "0", "0", "13800138000", "真", ""}));
  }

  // Each row spoils one field and leaves the others acceptable, so the reason can be compared as a
  // whole text. An empty telephone or PIN is acceptable: both are optional.
  void formIsRefused_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("reason");
    const QString cardForm = QStringLiteral("会员账号只能由字母和数字组成，不含空格，最长20位。");
    QTest::newRow("empty card") << "" << "张三" << "" << "" << "请输入会员账号（卡号）。";
    QTest::newRow("blank in card") << "A 1" << "张三" << "" << "" << cardForm;
    QTest::newRow("100 characters") << QString(100, 'A') << "张三" << "" << "" << cardForm;
    // One character over the limit of 20.
    QTest::newRow("21 characters") << QString(21, '1') << "张三" << "" << "" << cardForm;
    QTest::newRow("sign in card") << "A'1" << "张三" << "" << "" << cardForm;
    // A name made up of blanks counts as no name.
    QTest::newRow("no name") << "A1" << "  " << "" << "" << "请输入会员姓名。";
    // Eleven characters, one over the limit; the limit counts characters, not bytes.
    QTest::newRow("long name") << "A1" << QString(11, u'名') << "" << "" << "会员姓名最长10个字。";
    QTest::newRow("telephone of 10 digits") << "A1" << "张三" << "1380013800" << "" << "联系电话应为11位数字。";
    QTest::newRow("telephone with letters") << "A1" << "张三" << "1380013800a" << "" << "联系电话应为11位数字。";
    QTest::newRow("PIN of 5 digits") << "A1" << "张三" << "" << "12345" << "支付密码应为6位数字。";
    QTest::newRow("PIN with letters") << "A1" << "张三" << "" << "12345a" << "支付密码应为6位数字。";
    QTest::newRow("PIN of 7 digits") << "A1" << "张三" << "" << "1234567" << "支付密码应为6位数字。";
  }
  void formIsRefused() {
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(QString, telephone);
    QFETCH(QString, pin);
    QFETCH(QString, reason);
    SalesFixture f;
    QCOMPARE(AddMember(f.Db(), Form(card, name, telephone, "普通会员", pin), Moment), reason);
    // A refused form must leave no row behind, not even a partial one.
    QCOMPARE(f.Db().RecordCount("会员表"), 0);
  }

  void cardNumberIsUnique() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    QCOMPARE(AddMember(f.Db(), Form("A1", "王五"), Moment), CardTaken.arg("A1"));
    // The second form carried another name, so this shows that the first member was neither
    // overwritten nor joined by a second row. 张三 is the name Form fills in when none is passed.
    QCOMPARE(f.Column("会员表", "姓名"), QStringList({"张三"}));
  }

  // The PIN is kept only as a hash that the PIN, and nothing else, matches.
  void pinIsStoredAsAHash() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1", "张三", "", "普通会员", "246810"));
    const QString stored = f.Column("会员表", "密码").value(0);
    QVERIFY(!stored.contains("246810"));
    // The prefix names the Argon2id scheme. The hash is checked through PasswordMatches and not
    // against a fixed text, since a salted hash differs from one run to the next.
    QVERIFY(stored.startsWith("$argon2id$"));
    QVERIFY(operators::PasswordMatches(stored, "246810"));
    QVERIFY(!operators::PasswordMatches(stored, "246811"));
    QVERIFY(!operators::PasswordMatches(stored, ""));
  }

  void lookupByCardOrTelephone_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("card");
    QTest::newRow("card") << "A2" << "A2";
    QTest::newRow("telephone") << "13900000002" << "A2";
    // A card number wins over a telephone equal to it.
    QTest::newRow("card equal to another's telephone") << "13900000001" << "13900000001";
    // An empty card in the rows from here on means that no member may be found. The last one shows
    // that lookup needs the whole number, unlike SearchMembers.
    QTest::newRow("unknown") << "A9" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("part of a card") << "A" << "";
  }
  void lookupByCardOrTelephone() {
    QFETCH(QString, given);
    QFETCH(QString, card);
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1", "张三", "13900000001"));
    member_fixture::Register(f.Db(), Form("A2", "李四", "13900000002"));
    // This card number is also the telephone of A1, which was registered earlier, so a lookup that
    // tried telephones first would return A1.
    member_fixture::Register(f.Db(), Form("13900000001", "王五"));
    const std::optional<Member> found = FindMember(f.Db(), given);
    // A null QString equals an empty one, so "not found" matches the empty card of the data rows.
    QCOMPARE(found ? found->card : QString(), card);
  }

  void searchFindsPartsOfCardNameOrTelephone_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("cards");
    // An empty part lists all members. The lists are compared in order, so the order of the result
    // is checked as well.
    QTest::newRow("everyone") << "" << QStringList({"A1", "B2", "C3"});
    QTest::newRow("name") << "李" << QStringList({"B2"});
    QTest::newRow("card") << "C" << QStringList({"C3"});
    QTest::newRow("telephone") << "0002" << QStringList({"B2"});
    QTest::newRow("nothing") << "赵" << QStringList();
    // A quote pasted unescaped into the SQL would end the literal and make the query fail; here it
    // has to be searched for like other text and match nobody.
    QTest::newRow("quote is text") << "'" << QStringList();
  }
  void searchFindsPartsOfCardNameOrTelephone() {
    QFETCH(QString, part);
    QFETCH(QStringList, cards);
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1", "张三", "13900000001"));
    member_fixture::Register(f.Db(), Form("B2", "李四", "13900000002"));
    member_fixture::Register(f.Db(), Form("C3", "王五"));
    QStringList found;
    for (const Member &m : SearchMembers(f.Db(), part)) found.append(m.card);
    QCOMPARE(found, cards);
  }

  // A change keeps the card number, the counters and, unless a new one is given, the PIN.
  void changeKeepsCardCountersAndPin() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1", "张三", "", "普通会员", "111111"));
    // New members start with zeros, so the counters need other values before a save that resets
    // them could be told from one that keeps them. There is no WHERE, as A1 is the only member.
    f.Db().Exec("UPDATE \"会员表\" SET \"拥有积分\" = '50', \"现金余额\" = '20'");
    const qint64 rowid = MemberByCard(f.Db(), "A1")->rowid;
    // The form names card Z9, yet the save succeeds and the card stays A1: the member is picked by
    // rowid and the card in the form is not taken over. The empty PIN means "leave it as it is".
    QCOMPARE(SaveMember(f.Db(), rowid, Form("Z9", "张三丰", "13700000000", "金卡会员")), QString());
    Member m = *MemberByRow(f.Db(), rowid);
    QCOMPARE(m.card, QStringLiteral("A1"));
    QCOMPARE(m.name, QStringLiteral("张三丰"));
    QCOMPARE(m.telephone, QStringLiteral("13700000000"));
    QCOMPARE(m.memberClass, QStringLiteral("金卡会员"));
    QCOMPARE(m.points, QStringLiteral("50"));
    QCOMPARE(m.balance, QStringLiteral("20"));
    QVERIFY(operators::PasswordMatches(m.pinHash, "111111"));
    // Unlike an empty PIN, the empty telephone here is stored and clears the old number, which the
    // check after the bad form relies on.
    QCOMPARE(SaveMember(f.Db(), rowid, Form("A1", "张三丰", "", "金卡会员", "222222")), QString());
    QVERIFY(operators::PasswordMatches(MemberByRow(f.Db(), rowid)->pinHash, "222222"));
    // A bad form changes nothing.
    QCOMPARE(SaveMember(f.Db(), rowid, Form("A1", "张三丰", "123")), QStringLiteral("联系电话应为11位数字。"));
    // Still empty from the save before, so "123" was not written.
    QCOMPARE(MemberByRow(f.Db(), rowid)->telephone, QString());
    // Only one member exists, so this rowid belongs to nobody; the form itself is fine.
    QCOMPARE(SaveMember(f.Db(), rowid + 100, Form("A1")), MemberGone);
  }

  void switchOffAndOn() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    const qint64 rowid = MemberByCard(f.Db(), "A1")->rowid;
    QCOMPARE(SetMemberValidity(f.Db(), rowid, false), QString());
    QCOMPARE(f.Column("会员表", "有效性"), QStringList({"假"}));
    // The member is read again, because a Member fetched earlier would not show the change.
    QVERIFY(!MemberByCard(f.Db(), "A1")->Valid());
    QCOMPARE(SetMemberValidity(f.Db(), rowid, true), QString());
    QCOMPARE(f.Column("会员表", "有效性"), QStringList({"真"}));
    QCOMPARE(SetMemberValidity(f.Db(), rowid + 1, false), MemberGone);
  }

  void moneyAmounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("amount");  // -1: refused
    QTest::newRow("whole") << "100" << 100.0;
    QTest::newRow("cents") << "99.95" << 99.95;
    QTest::newRow("full-width and blanks") << " １００.５ " << 100.5;
    // The limit itself is accepted; one cent more, in the next row, is refused.
    QTest::newRow("largest") << "100000" << 100000.0;
    QTest::newRow("too large") << "100000.01" << -1.0;
    QTest::newRow("1e9") << "1e9" << -1.0;
    QTest::newRow("negative") << "-5" << -1.0;
    QTest::newRow("zero") << "0" << -1.0;
    QTest::newRow("zero cents") << "0.00" << -1.0;
    QTest::newRow("three decimals") << "1.005" << -1.0;
    QTest::newRow("letters") << "abc" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("inf") << "inf" << -1.0;
  }
  void moneyAmounts() {
    QFETCH(QString, text);
    QFETCH(double, amount);
    QString problem;
    const std::optional<double> read = ReadMoneyAmount(text, LargestTopUp, &problem);
    // QCOMPARE allows doubles a tiny relative difference, so 99.95 need not match to the last bit.
    QCOMPARE(read.value_or(-1), amount);
    // A problem must be reported exactly when no amount is returned; -1, the mark for refused,
    // makes the right side false.
    QCOMPARE(problem.isEmpty(), amount > 0);
  }
};

QTEST_GUILESS_MAIN(MemberRegistrationTest)
#include "tst_member_registration.moc"
