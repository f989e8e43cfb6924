#include <QtTest>

#include "member_fixture_helper.h"
#include "members/member_pin.h"
#include "members/member_sale.h"
#include "members/stored_value.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "sales/checkout.h"
#include "store/schema.h"

using namespace members;
using member_fixture::Form;
using member_fixture::Moment;

namespace {

const QString Pin = QStringLiteral("135790");
const QString WrongPin = QStringLiteral("135791");

Member Card(store::Database &db, const QString &card = QStringLiteral("P1")) {
  return *MemberByCard(db, card);
}

PinOutcome Try(store::Database &db, const QString &pin, const QDateTime &moment,
               QString *message = nullptr) {
  const PinCheck check = CheckMemberPin(db, Card(db), pin, moment);
  if (message) *message = check.message;
  return check.outcome;
}

// A second till on the same shop: the same SQLite file, or the same server schema.
std::unique_ptr<store::Database> SecondTill(store::Database &db) {
  QString error;
  auto other = store::Database::OpenLocation(db.Path(), &error);
  if (!other) qFatal("cannot open a second connection: %s", qPrintable(error));
  return other;
}

const QString LockedText =
    QStringLiteral("支付密码连续输错5次，会员卡P1的储值支付已锁定，请%1分钟后再试。");

}  // namespace

class MemberPinsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { operators::UseCheapHashingForTesting(true); }

  // Four wrong PINs count down, the fifth locks for 15 minutes, during which even the right
  // PIN is refused without being checked; afterwards the right PIN pays again.
  void fiveWrongPinsLockTheStoredValueForAQuarterHour() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("P1", "张三", "", "普通会员", Pin));
    QString message;
    for (int left = 4; left >= 1; --left) {
      QCOMPARE(Try(f.Db(), WrongPin, Moment, &message), PinOutcome::Wrong);
      QCOMPARE(message,
               QStringLiteral("支付密码不正确，再输错%1次该卡储值支付将锁定15分钟。").arg(left));
    }
    QCOMPARE(PinLockProblem(f.Db(), "P1", Moment), QString());
    QCOMPARE(Try(f.Db(), WrongPin, Moment, &message), PinOutcome::Locked);
    QCOMPARE(message, LockedText.arg(15));
    QCOMPARE(Try(f.Db(), Pin, Moment.addSecs(60), &message), PinOutcome::Locked);
    QCOMPARE(message, LockedText.arg(14));
    QCOMPARE(Try(f.Db(), Pin, Moment.addSecs(15 * 60 - 1), &message), PinOutcome::Locked);
    QCOMPARE(message, LockedText.arg(1));
    QCOMPARE(PinLockProblem(f.Db(), "P1", Moment.addSecs(15 * 60 - 1)), LockedText.arg(1));
    QCOMPARE(PinLockProblem(f.Db(), "P1", Moment.addSecs(15 * 60)), QString());
    QCOMPARE(Try(f.Db(), Pin, Moment.addSecs(15 * 60)), PinOutcome::Matched);
    // The count starts afresh after the lock: one wrong PIN does not lock again.
    QCOMPARE(Try(f.Db(), WrongPin, Moment.addSecs(16 * 60), &message), PinOutcome::Wrong);
    QCOMPARE(message, QStringLiteral("支付密码不正确，再输错4次该卡储值支付将锁定15分钟。"));
  }

  // The lock is "five in a row": a right PIN in between clears the count.
  void rightPinResetsTheCount() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("P1", "张三", "", "普通会员", Pin));
    for (int i = 0; i < 4; ++i) QCOMPARE(Try(f.Db(), WrongPin, Moment), PinOutcome::Wrong);
    QCOMPARE(Try(f.Db(), Pin, Moment), PinOutcome::Matched);
    for (int i = 0; i < 4; ++i) QCOMPARE(Try(f.Db(), WrongPin, Moment), PinOutcome::Wrong);
    QCOMPARE(Try(f.Db(), Pin, Moment), PinOutcome::Matched);
    QCOMPARE(f.Column(store::MemberPinLocksTable, "连续输错次数"), QStringList({"0"}));
    // Another card's count is its own.
    member_fixture::Register(f.Db(), Form("P2", "李四", "", "普通会员", Pin));
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(CheckMemberPin(f.Db(), Card(f.Db(), "P2"), WrongPin, Moment).outcome, PinOutcome::Wrong);
    }
    QCOMPARE(Try(f.Db(), WrongPin, Moment), PinOutcome::Wrong);
  }

  // A PIN that cannot be one is refused as such: nothing counted, nothing stored.
  void malformedPinIsNotCounted_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "12a456";
    QTest::newRow("empty") << "";
    QTest::newRow("seven digits") << "1357900";
    QTest::newRow("full-width digits") << "１３５７９０";
    QTest::newRow("blank inside") << "135 90";
  }
  void malformedPinIsNotCounted() {
    QFETCH(QString, typed);
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("P1", "张三", "", "普通会员", Pin));
    QString message;
    for (int i = 0; i < 6; ++i) QCOMPARE(Try(f.Db(), typed, Moment, &message), PinOutcome::Malformed);
    QCOMPARE(message, QStringLiteral("支付密码应为6位数字。"));
    QCOMPARE(f.Db().RecordCount(store::MemberPinLocksTable), 0);
    QCOMPARE(Try(f.Db(), Pin, Moment), PinOutcome::Matched);
  }

  // The count and the lock are the shop's: wrong PINs at two tills add up, the lock holds at
  // the other till and on a connection opened afresh (a restart of the program).
  void lockHoldsAtEveryTillAndAfterReopening() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("P1", "张三", "", "普通会员", Pin));
    auto tillB = SecondTill(f.Db());
    for (int i = 0; i < 3; ++i) QCOMPARE(Try(f.Db(), WrongPin, Moment), PinOutcome::Wrong);
    QString message;
    QCOMPARE(Try(*tillB, WrongPin, Moment, &message), PinOutcome::Wrong);
    QCOMPARE(message, QStringLiteral("支付密码不正确，再输错1次该卡储值支付将锁定15分钟。"));
    QCOMPARE(Try(*tillB, WrongPin, Moment), PinOutcome::Locked);
    QCOMPARE(Try(f.Db(), Pin, Moment.addSecs(120), &message), PinOutcome::Locked);
    QCOMPARE(message, LockedText.arg(13));
    tillB.reset();
    auto reopened = SecondTill(f.Db());
    QCOMPARE(PinLockProblem(*reopened, "P1", Moment.addSecs(600)), LockedText.arg(5));
    QCOMPARE(Try(*reopened, Pin, Moment.addSecs(600)), PinOutcome::Locked);
    QCOMPARE(Try(*reopened, Pin, Moment.addSecs(900)), PinOutcome::Matched);
  }

  // The owner's new PIN lifts the lock at once and is recorded, without the PIN.
  void pinResetLiftsTheLockAndIsRecorded() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("P1", "张三", "", "普通会员", Pin));
    for (int i = 0; i < 5; ++i) Try(f.Db(), WrongPin, Moment);
    QVERIFY(!PinLockProblem(f.Db(), "P1", Moment).isEmpty());
    const qint64 rowid = Card(f.Db()).rowid;
    QCOMPARE(SaveMember(f.Db(), rowid, Form("P1", "张三", "", "普通会员", "246802"),
                        {QStringLiteral("boss"), true, Moment}),
             QString());
    QCOMPARE(PinLockProblem(f.Db(), "P1", Moment), QString());
    QCOMPARE(Try(f.Db(), "246802", Moment), PinOutcome::Matched);
    const QList<operators::ActionRecord> records = operators::ListActionRecords(f.Db());
    QCOMPARE(records.size(), 2);  // the registration, then the reset
    QCOMPARE(records[1].action, PinResetAction);
    QCOMPARE(records[1].operatorName, QStringLiteral("boss"));
    QCOMPARE(records[1].documentNumber, QStringLiteral("P1"));
    QCOMPARE(records[1].time, Moment);
    for (const store::Row &row : f.All(store::ActionRecordsTable)) {
      for (const QString &cell : row) QVERIFY2(!cell.contains("246802"), qPrintable(cell));
    }
  }

  // Someone who may not change class and PIN (a cashier) may still correct the other
  // fields; a class or a PIN in the form refuses the whole change.
  void cashierChangesDetailsOnly_data() {
    QTest::addColumn<QString>("memberClass");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("failure");
    QTest::newRow("name only") << "普通会员" << "" << "";
    QTest::newRow("class") << "金卡会员" << "" << ClassAndPinOwnerOnly;
    QTest::newRow("PIN") << "普通会员" << "246802" << ClassAndPinOwnerOnly;
    QTest::newRow("PIN of letters") << "普通会员" << "24680a" << "支付密码应为6位数字。";
  }
  void cashierChangesDetailsOnly() {
    QFETCH(QString, memberClass);
    QFETCH(QString, pin);
    QFETCH(QString, failure);
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("P1", "张三", "", "普通会员", Pin));
    const store::Rows before = f.All("会员表");
    const Member stored = Card(f.Db());
    QCOMPARE(SaveMember(f.Db(), stored.rowid, Form("P1", "张三丰", "13900000009", memberClass, pin),
                        {QStringLiteral("anna"), false, Moment}),
             failure);
    if (!failure.isEmpty()) {
      QCOMPARE(f.All("会员表"), before);
      QCOMPARE(f.Db().RecordCount(store::ActionRecordsTable), 1);
      return;
    }
    const Member after = Card(f.Db());
    QCOMPARE(after.name, QStringLiteral("张三丰"));
    QCOMPARE(after.telephone, QStringLiteral("13900000009"));
    QCOMPARE(after.memberClass, QStringLiteral("普通会员"));
    QCOMPARE(after.pinHash, stored.pinHash);
  }

  // Registration is recorded with the operator who did it.
  void registrationIsRecordedWithTheOperator() {
    SalesFixture f;
    QCOMPARE(AddMember(f.Db(), Form("R1", "王五", "", "银卡会员"), Moment, "anna"), QString());
    const QList<operators::ActionRecord> records = operators::ListActionRecords(f.Db());
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].action, RegistrationAction);
    QCOMPARE(records[0].operatorName, QStringLiteral("anna"));
    QCOMPARE(records[0].documentNumber, QStringLiteral("R1"));
    // A card taken leaves no record either.
    QVERIFY(!AddMember(f.Db(), Form("R1", "赵六"), Moment, "anna").isEmpty());
    QCOMPARE(f.Db().RecordCount(store::ActionRecordsTable), 1);
  }

  // A card without a PIN paid from its stored value on the cashier's tick: the tick lands
  // with the sale in 操作记录; a sale not paid from the stored value records nothing.
  void cardShownIsRecordedWithTheSale_data() {
    QTest::addColumn<bool>("payFromBalance");
    QTest::addColumn<bool>("cardShown");
    QTest::addColumn<int>("records");
    QTest::newRow("stored value, card shown") << true << true << 1;
    QTest::newRow("paid otherwise") << false << false << 0;
  }
  void cardShownIsRecordedWithTheSale() {
    QFETCH(bool, payFromBalance);
    QFETCH(bool, cardShown);
    QFETCH(int, records);
    SalesFixture f;
    QCOMPARE(AddMember(f.Db(), Form("N1"), Moment), QString());
    QCOMPARE(TopUp(f.Db(), {"N1", "50", "现金", "", Moment}), QString());
    f.Db().Exec("DELETE FROM \"操作记录\"");
    sales::Sale sale{"20190105090001", "1", "12", Moment, {{"A", "铅笔", "", "", "12", "1", "12"}}, {}};
    sale.operatorName = QStringLiteral("anna");
    MemberCharge charge{"N1", "12", payFromBalance, "anna"};
    charge.cardShown = cardShown;
    sale.member = charge;
    QString stored;
    QCOMPARE(sales::StoreSale(f.Db(), sale, &stored), QString());
    const QList<operators::ActionRecord> written = operators::ListActionRecords(f.Db());
    QCOMPARE(written.size(), records);
    if (records == 0) return;
    QCOMPARE(written[0].action, CardShownAction);
    QCOMPARE(written[0].documentNumber, stored);
    QCOMPARE(written[0].operatorName, QStringLiteral("anna"));
    QVERIFY(written[0].details.contains("N1"));
  }
};

QTEST_GUILESS_MAIN(MemberPinsTest)
#include "tst_member_pins.moc"
