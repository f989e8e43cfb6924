/*
 * Drives the member features through the real window: the member page, the counter, the settings
 * and the report, checking what the user sees against what the database holds. Test data comes
 * either through the form or straight from the members functions, so a counter test need not
 * depend on the member page. A sale test stocks goods, registers a member, swipes the card, scans
 * and then checks out. Answers to menus, questions and input boxes are queued before the click
 * that opens them, in the order they will appear. Checkout results are read back from the status
 * text, the sales and member records, and the member's own counters.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QRadioButton>
#include <QtTest>

#include "fresh_database_helper.h"
#include "members/member_lookup.h"
#include "members/member_options.h"
#include "members/member_registration.h"
#include "members/member_sale.h"
#include "members/stored_value.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "sales_gui_helper.h"

using namespace sales_gui;

namespace {

ui::ListView *MemberList(GuiHarness &h) { return h.Find<ui::ListView>("会员列表"); }

// The tab has to be in front before its button is clicked.
void OpenMemberPage(GuiHarness &h) {
  h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
  h.Click("按钮11");
}

// Writes every field on each call, so a default such as the empty PIN also replaces text left from
// an earlier entry. It does not submit: the caller clicks "会员确定" and checks the status.
void FillForm(GuiHarness &h, const QString &card, const QString &name, const QString &telephone,
              const QString &memberClass = QStringLiteral("普通会员"), const QString &pin = QString()) {
  h.Type("会员账号", card);
  h.Type("会员姓名", name);
  h.Type("会员电话", telephone);
  h.Type("会员住址", "东街1号");
  h.ChooseItem("会员性别", "女");
  h.Type("会员类别", memberClass);
  h.Type("会员密码", pin);
}

// Stores the member directly, without the form, always under the name 王芳, which the counter label
// and the report are later compared with. A top-up is made only when an amount is given; otherwise
// the balance starts at 0.
void Register(GuiHarness &h, const QString &card, const QString &memberClass,
              const QString &pin = QString(), const QString &topUp = QString()) {
  const QString failure = members::AddMember(
      h.Db(), {card, QStringLiteral("王芳"), QString(), QString(), QString(), memberClass, pin},
      SaleMoment);
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  if (!topUp.isEmpty()) {
    QCOMPARE(members::TopUp(h.Db(), {card, topUp, "现金", "", SaleMoment}), QString());
  }
}

// Goods A at 2.50 and B at 10 in stock.
void StockAAndB(GuiHarness &h) {
  // Stock values are stored as text, so a price shown unchanged on the grid reads "2.50", while a
  // computed one is compared in its own form, such as "2.38".
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "10"}, {"数量", "10"}});
}

// Choosing "单选框10" switches the sale to a member sale; Enter in the card box is what starts the
// lookup. A refused card puts the choice back to "单选框9", the normal customer.
void SwipeCard(GuiHarness &h, const QString &card) {
  h.Click("单选框10");
  h.Type("会员卡号框", card);
  h.PressEnter("会员卡号框");
}

// The order is points, balance, total spent, times used, and the expected lists must keep it. An
// unknown card gives an empty list, so the comparison fails instead of an empty optional being
// read.
QStringList Counters(GuiHarness &h, const QString &card) {
  const std::optional<members::Member> m = members::MemberByCard(h.Db(), card);
  if (!m) return {};
  return {m->points, m->balance, m->spentTotal, m->timesUsed};
}

}  // namespace

// Each test builds its own harness and sets up its own members and goods, so none relies on what
// another stored.
class MembersTest : public QObject {
  Q_OBJECT
 private slots:
  // PINs are hashed at registration and hashed again for checking, which would slow these tests at
  // full cost.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  // Runs before every test and data row, so a test that moves the clock forward does not shift the
  // next one. Document numbers, record dates and the PIN lock are all checked against this moment.
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // Follows one member through the page: registered, refused as a duplicate, found, changed,
  // switched off and on again. The steps build on each other, so their order matters.
  void registerFindChangeAndSwitchOff() {
    GuiHarness h;
    h.Start();
    OpenMemberPage(h);
    QCOMPARE(Label(h, "会员表单标题"), QStringLiteral("新增会员"));
    QCOMPARE(MemberList(h)->Model()->ColumnTitles(),
             QStringList({"账号", "姓名", "联系电话", "会员类别", "拥有积分", "现金余额", "消费总额",
                          "使用次数", "最后使用日期", "有效性"}));
    FillForm(h, "M001", "赵敏", "13800000001", "金卡会员", "123456");
    h.Click("会员确定");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：会员M001登记成功！"));
    FillForm(h, "M002", "周芷若", "13800000002");
    h.Click("会员确定");
    // The list has refreshed by itself after each registration. New members start with zero
    // counters, no last-used date and validity 真.
    QCOMPARE(MemberList(h)->Model()->Rows(),
             QList<QStringList>({{"M001", "赵敏", "13800000001", "金卡会员", "0", "0", "0", "0", "", "真"},
                                 {"M002", "周芷若", "13800000002", "普通会员", "0", "0", "0", "0", "", "真"}}));
    QCOMPARE(h.Find<QLineEdit>("会员账号")->text(), QString());
    // The list has no column for this field, so the table itself is read.
    QCOMPARE(sales_fixture::Column(h.Db(), "会员表", "性别"), QStringList({"女", "女"}));

    // The same card again: refused, the form keeps its texts.
    FillForm(h, "M001", "张无忌", "");
    h.Click("会员确定");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：会员账号M001已被使用。"));
    QCOMPARE(h.Find<QLineEdit>("会员姓名")->text(), QStringLiteral("张无忌"));
    h.Click("会员取消");

    // Found as the user types: by name, by telephone.
    h.Type("会员查找框", "芷");
    QCOMPARE(MemberList(h)->RowCount(), 1);
    // Only M001's telephone, 13800000001, contains "0001"; M002's ends in 0002. The filter stays
    // in place, so row 0 is M001 for all the menu steps below.
    h.Type("会员查找框", "0001");
    QCOMPARE(MemberList(h)->Model()->Cell(0, 0), QStringLiteral("M001"));

    // "修改": into the form, the card fixed, the PIN kept when left empty.
    h.ChooseMenuItem("修改");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(Label(h, "会员表单标题"), QStringLiteral("修改会员信息"));
    QCOMPARE(h.Find<QLineEdit>("会员姓名")->text(), QStringLiteral("赵敏"));
    QVERIFY(h.Find<QLineEdit>("会员账号")->isReadOnly());
    h.Type("会员姓名", "赵敏敏");
    // FillForm is not used here: the PIN box must stay untouched to show that an edit without a
    // PIN keeps the stored one.
    h.Type("会员类别", "银卡会员");
    h.Click("会员确定");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：会员M001的信息已修改。"));
    const members::Member changed = *members::MemberByCard(h.Db(), "M001");
    QCOMPARE(changed.name, QStringLiteral("赵敏敏"));
    QCOMPARE(changed.memberClass, QStringLiteral("银卡会员"));
    QVERIFY(changed.HasPin());
    QCOMPARE(Label(h, "会员表单标题"), QStringLiteral("新增会员"));

    // "停用" and "启用".
    h.ChooseMenuItem("停用");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    // Column 9 is 有效性, the last of the titles checked above.
    QCOMPARE(MemberList(h)->Model()->Cell(0, 9), QStringLiteral("假"));
    h.ChooseMenuItem("启用");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(MemberList(h)->Model()->Cell(0, 9), QStringLiteral("真"));
  }

  // Each row breaks one field and leaves the others valid or empty, so the message can only come
  // from that field.
  void badFormSaysWhy_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("status");
    QTest::newRow("blank in card") << "M 1" << "" << "" << "错误：会员账号只能由字母和数字组成，不含空格，最长20位。";
    QTest::newRow("short telephone") << "M1" << "1380000" << "" << "错误：联系电话应为11位数字。";
    QTest::newRow("PIN of letters") << "M1" << "" << "abcdef" << "错误：支付密码应为6位数字。";
  }
  void badFormSaysWhy() {
    QFETCH(QString, card);
    QFETCH(QString, telephone);
    QFETCH(QString, pin);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    OpenMemberPage(h);
    FillForm(h, card, "赵敏", telephone, "普通会员", pin);
    h.Click("会员确定");
    QCOMPARE(h.StatusText(), status);
    // A refused form must not leave a partly filled member behind.
    QCOMPARE(h.Db().RecordCount("会员表"), 0);
  }

  void topUpAndRedemptionFromTheList() {
    GuiHarness h;
    h.Start();
    Register(h, "M001", "普通会员");
    // Points are normally earned by sales; setting them directly gives a known start. There is one
    // member, so no condition is needed.
    h.Db().Exec("UPDATE \"会员表\" SET \"拥有积分\" = '300'");
    OpenMemberPage(h);
    h.ChooseMenuItem("充值");
    // The menu item asks twice: first the amount, then the way of payment.
    h.AnswerInput("200.5");
    h.AnswerInput("支付宝");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：会员M001充值200.5元成功，储值余额200.5元。"));
    QCOMPARE(MemberList(h)->Model()->Cell(0, 5), QStringLiteral("200.5"));
    h.ChooseMenuItem("充值");
    // "1e9" could be read as a number, but an amount must be written in plain digits, so it is
    // refused.
    h.AnswerInput("1e9");
    h.AnswerInput("现金");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), QStringLiteral("错误：金额“1e9”无效：请输入大于0的数，最多两位小数。"));
    h.ChooseMenuItem("积分兑换");
    h.AnswerInput("120");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：会员M001已兑换120积分。"));
    QCOMPARE(MemberList(h)->Model()->Cell(0, 4), QStringLiteral("180"));
    h.ChooseMenuItem("积分兑换");
    // One more than the 180 points left from 300 - 120, so this tests the limit itself.
    h.AnswerInput("181");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), QStringLiteral("错误：积分不足：会员现有180积分，不能兑换181积分。"));
    const store::Rows records = sales_fixture::All(h.Db(), "2019会员流水");
    // Four attempts, two records: the refused top-up and the refused redemption wrote nothing. The
    // redemption's record carries the unchanged balance of 200.5.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].mid(2, 6), QStringList({"充值", "200.5", "", "200.5", "", "支付宝"}));
    QCOMPARE(records[1].mid(2, 4), QStringList({"积分兑换", "", "120", "200.5"}));
  }

  // The class rate prices every line, those already on the grid too; a typed price stays.
  void memberSaleAtTheCounter() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    // The rate is a percentage of the selling price that the customer pays, so 95 means 5% off.
    members::WriteClassRatePercent(*h.Window().Shop(), "金卡会员", 95);
    Register(h, "G1", "金卡会员");
    Scan(h, "A");
    Scan(h, "B");
    // The newest line is on top: B, scanned last, starts at grid row 1, and A has moved down to
    // row 4.
    EditCell(h, 1, 2, "9");  // B's price typed by the cashier
    SwipeCard(h, "G1");
    QVERIFY(h.Find<QWidget>("会员信息框")->isVisible());
    QCOMPARE(Label(h, "会员信息标签"), QStringLiteral("王芳　金卡会员（95%）　积分 0　余额 0元"));
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("9"));
    // 2.50 × 95% = 2.375, rounded to 2.38. B keeps the typed 9 rather than 95% of any price.
    QCOMPARE(Cell(h, 4, 2), QStringLiteral("2.38"));
    Scan(h, "A");
    QCOMPARE(Cell(h, 4, 3), QStringLiteral("2"));
    // The second A raised the quantity of its line instead of adding one: 2 × 2.38 + 9 = 13.76.
    QCOMPARE(Label(h, "标签2"), QStringLiteral("13.76"));
    // The balance does not cover the sale: no question, paid otherwise.
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    // Points count whole yuan only, at the default of one point per yuan: 13.76 gives 13.
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！会员G1本单积分13。"));
    QCOMPARE(sales_fixture::All(h.Db(), "2019出库单").value(0).mid(7, 2), QStringList({"G1", "13"}));
    QCOMPARE(Counters(h, "G1"), QStringList({"13", "0", "13.76", "1"}));
    // Back to a normal customer.
    QVERIFY(h.Find<QRadioButton>("单选框9")->isChecked());
    QVERIFY(!h.Find<QWidget>("会员信息框")->isVisible());
    Scan(h, "A");
    // The member price ended with the member's sale; the same goods cost the full 2.50 again.
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("2.50"));
  }

  void unknownSwitchedOffOrEmptyCardKeepsANormalSale_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("status");
    QTest::newRow("unknown") << "X1" << "错误：没有找到会员卡X1。";
    QTest::newRow("switched off") << "OFF" << "错误：会员卡OFF已停用。";
    QTest::newRow("empty") << "" << "错误：请刷会员卡或输入卡号、手机号。";
  }
  void unknownSwitchedOffOrEmptyCardKeepsANormalSale() {
    QFETCH(QString, card);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Register(h, "OFF", "金卡会员");
    // Without a rate below 100 a member price would equal the normal one. At 95, a card wrongly
    // accepted would show 2.38 instead of 2.50 below.
    members::WriteClassRatePercent(*h.Window().Shop(), "金卡会员", 95);
    // Validity is set by rowid, not by card number, so the member is looked up first.
    QCOMPARE(members::SetMemberValidity(h.Db(), members::MemberByCard(h.Db(), "OFF")->rowid, false),
             QString());
    SwipeCard(h, card);
    QCOMPARE(h.StatusText(), status);
    QVERIFY(h.Find<QRadioButton>("单选框9")->isChecked());
    Scan(h, "A");
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("2.50"));
    h.Click("按钮2");
    // Card and points stay empty in the sale's record, as for any normal customer.
    QCOMPARE(sales_fixture::All(h.Db(), "2019出库单").value(0).mid(7, 2), QStringList({"", ""}));
  }

  // The stored value pays with the member's PIN; a card without one only on the cashier's
  // tick that the card itself was shown (recorded with the sale).
  void paymentFromStoredValue_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cardShown");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("status");
    // A at 2.50 and B at 10 make 12.50, which earns 12 points.
    const QString done = QStringLiteral("提示：结账操作成功！会员S1本单积分12，已从储值余额扣款。");
    QTest::newRow("no PIN, card shown") << "" << "" << true << true << done;
    QTest::newRow("no PIN, card not shown")
        << "" << "" << false << false
        << "错误：会员卡S1没有支付密码：须顾客出示会员卡，勾选“已出示会员卡”后才能用储值支付。本单未结算。";
    QTest::newRow("right PIN") << "135790" << "135790" << false << true << done;
    // The first wrong PIN of five allowed, so four are left.
    QTest::newRow("wrong PIN") << "135790" << "135791" << false << false
                               << "错误：支付密码不正确，再输错4次该卡储值支付将锁定15分钟。本单未结算。";
    QTest::newRow("PIN with letters") << "135790" << "13579a" << false << false
                                      << "错误：支付密码应为6位数字。本单未结算。";
  }
  void paymentFromStoredValue() {
    QFETCH(QString, pin);
    QFETCH(QString, typed);
    QFETCH(bool, cardShown);
    QFETCH(bool, paid);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Register(h, "S1", "普通会员", pin, "20");
    SwipeCard(h, "S1");
    Scan(h, "A");
    Scan(h, "B");
    // Set inside the answer while the question is open, and checked after checkout has finished.
    bool tickOffered = false;
    h.AnswerWith([&](QWidget *w) {
      // The tick box is part of the question only for a card without a PIN, so it may be absent.
      auto *tick = w->findChild<QCheckBox *>("出示会员卡");
      tickOffered = tick != nullptr;
      if (tick) tick->setChecked(cardShown);
      static_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
    });
    // Queued only for a card that has a PIN. An answer nobody asks for would stay in the queue and
    // fail the AllAnswered check.
    if (!pin.isEmpty()) h.AnswerInput(typed);
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(tickOffered, pin.isEmpty());
    QCOMPARE(h.StatusText(), status);
    const QList<operators::ActionRecord> records = operators::ListActionRecords(h.Db());
    if (paid) {
      // 20 stored - 12.50 spent leaves 7.5.
      QCOMPARE(Counters(h, "S1"), QStringList({"12", "7.5", "12.5", "1"}));
      QCOMPARE(sales_fixture::Column(h.Db(), "2019会员流水", "类别"), QStringList({"充值", "储值消费"}));
      // Holds in both directions: the record must exist when the card was shown and must not be
      // written when the right PIN paid.
      QCOMPARE(records.last().action == members::CardShownAction, cardShown);
      if (cardShown) QCOMPARE(records.last().documentNumber, QStringLiteral("20190105090001"));
    } else {
      // Nothing stored; the sale and the member stay on the counter.
      QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
      QCOMPARE(Counters(h, "S1"), QStringList({"0", "20", "0", "0"}));
      QCOMPARE(Lines(h), 2);
      QVERIFY(h.Find<QRadioButton>("单选框10")->isChecked());
      QVERIFY(records.last().action != members::CardShownAction);
    }
  }

  // Five wrong PINs lock the card's stored value; the lock holds after a restart, while the
  // member still buys at member prices and pays otherwise; it ends after 15 minutes.
  void wrongPinsLockTheStoredValueAcrossARestart() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Register(h, "S1", "普通会员", "135790", "50");
    SwipeCard(h, "S1");
    Scan(h, "B");
    // Five tries, with "left" as the number still allowed: 4, 3, 2, 1 and, on the fifth, 0, which
    // locks. A refused checkout keeps the sale, so the goods are scanned once for all five.
    for (int left = 4; left >= 0; --left) {
      h.AnswerMessageBox(QMessageBox::Yes);
      h.AnswerInput("000000");
      h.Click("按钮2");
      QVERIFY(h.AllAnswered());
      QCOMPARE(h.StatusText(),
               left > 0 ? QStringLiteral("错误：支付密码不正确，再输错%1次该卡储值支付将锁定15分钟。本单未结算。").arg(left)
                        : QStringLiteral("错误：支付密码连续输错5次，会员卡S1的储值支付已锁定，请15分钟后再试。本单未结算。"));
    }
    h.Restart();
    // Five minutes into the 15-minute lock, so the message must say 10 minutes remain.
    store::PinClockForTesting(SaleMoment.addSecs(5 * 60));
    SwipeCard(h, "S1");
    Scan(h, "B");
    // Not even asked for the PIN.
    h.AnswerMessageBox(QMessageBox::Yes);
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：支付密码连续输错5次，会员卡S1的储值支付已锁定，请10分钟后再试。本单未结算。"));
    // Declining stored value lets the sale through despite the lock: points and spending grow,
    // while the balance stays at 50.
    h.AnswerMessageBox(QMessageBox::No);
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！会员S1本单积分10。"));
    QCOMPARE(Counters(h, "S1"), QStringList({"10", "50", "10", "1"}));
    // Exactly 15 minutes after the last wrong PIN the lock is already over. The right PIN now pays
    // 10 from the balance, leaving 40, and the counters show two sales.
    store::PinClockForTesting(SaleMoment.addSecs(15 * 60));
    SwipeCard(h, "S1");
    Scan(h, "B");
    h.AnswerMessageBox(QMessageBox::Yes);
    h.AnswerInput("135790");
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！会员S1本单积分10，已从储值余额扣款。"));
    QCOMPARE(Counters(h, "S1"), QStringList({"20", "40", "20", "2"}));
  }

  // The card switched off at another till while the sale is on this counter: checkout says so,
  // stores nothing, and the sale goes back to normal prices.
  void memberSwitchedOffWhileOnTheCounter() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    members::WriteClassRatePercent(*h.Window().Shop(), "金卡会员", 95);
    Register(h, "G1", "金卡会员");
    SwipeCard(h, "G1");
    Scan(h, "B");
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("9.5"));
    // Written straight to the database, so the counter still holds the member it read at the
    // swipe. Checkout has to look at the stored state again to notice.
    QCOMPARE(members::SetMemberValidity(h.Db(), members::MemberByCard(h.Db(), "G1")->rowid, false),
             QString());
    h.Click("按钮2");
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：会员卡G1已停用。本单已改为普通客户，请核对价格后再结算。"));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
    QVERIFY(h.Find<QRadioButton>("单选框9")->isChecked());
    // Back from 9.5 to the full price. The sale itself stays on the grid so that the cashier can
    // check it and settle again.
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("10"));
    QCOMPARE(Counters(h, "G1"), QStringList({"0", "0", "0", "0"}));
  }

  void cancelReturnsToANormalCustomer() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Register(h, "S1", "普通会员");
    SwipeCard(h, "S1");
    Scan(h, "A");
    // Cancelling the sale drops the member along with the goods, so the next sale must not be
    // credited to S1.
    h.Click("按钮30");
    QVERIFY(h.Find<QRadioButton>("单选框9")->isChecked());
    QVERIFY(!h.Find<QWidget>("会员信息框")->isVisible());
    Scan(h, "A");
    h.Click("按钮2");
    QCOMPARE(sales_fixture::All(h.Db(), "2019出库单").value(0).mid(7, 2), QStringList({"", ""}));
    QCOMPARE(Counters(h, "S1"), QStringList({"0", "0", "0", "0"}));
  }

  void memberOptionsAreSavedAndChecked() {
    GuiHarness h;
    h.Start();
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
    h.Click("按钮10");
    // Before anything is saved a class pays 100% and one yuan earns one point.
    QCOMPARE(h.Find<QLineEdit>("银卡会员折扣框")->text(), QStringLiteral("100"));
    QCOMPARE(h.Find<QLineEdit>("每元积分框")->text(), QStringLiteral("1"));
    h.Type("银卡会员折扣框", "98");
    h.Type("每元积分框", "2");
    h.Click("会员选项保存");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：会员设置已保存。"));
    QCOMPARE(members::ClassRatePercent(*h.Window().Shop(), "银卡会员"), 98);
    QCOMPARE(members::PointsPerYuan(*h.Window().Shop()), 2);
    // Zero lies just below the allowed 1 to 100, whereas points per yuan may be 0.
    h.Type("金卡会员折扣框", "0");
    h.Click("会员选项保存");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：金卡会员的会员价应为1到100之间的整数（百分比）。"));
    h.Type("金卡会员折扣框", "95");
    h.Type("每元积分框", "1.5");
    h.Click("会员选项保存");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：每消费1元积分应为0到100之间的整数。"));
    // The 95 was valid, but the 1.5 beside it was not: one bad field stops the whole form from
    // being saved, so the rate is still 100.
    QCOMPARE(members::ClassRatePercent(*h.Window().Shop(), "金卡会员"), 100);
  }

  void salesListingShowsCardAndPoints() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Register(h, "S1", "普通会员");
    SwipeCard(h, "S1");
    Scan(h, "B");
    h.Click("按钮2");
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("按钮8");
    // The sale is stored under the pinned date, so that day is chosen before the listing is asked
    // for.
    h.Find<QCalendarWidget>("月历2")->setSelectedDate(SaleMoment.date());
    h.Click("按钮24");
    QCOMPARE(h.Find<ui::ListView>("超级列表框9")->Model()->Row(0).mid(6, 2), QStringList({"S1", "10"}));
  }

  void memberReportWindow() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Register(h, "S1", "普通会员", "", "30");
    SwipeCard(h, "S1");
    Scan(h, "B");
    // S1 has no PIN, so the tick is needed for the stored value to pay.
    h.AnswerWith([](QWidget *w) {
      w->findChild<QCheckBox *>("出示会员卡")->setChecked(true);
      static_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
    });
    h.Click("按钮2");
    QStringList rows;
    QString totals;
    // The report window waits for the user, so its contents are copied out while it is open and
    // compared after it has closed.
    h.AnswerWith([&](QWidget *w) {
      rows = w->findChild<ui::ListView *>("会员报表列表")->Model()->Row(0);
      totals = w->findChild<QLabel *>("会员报表合计")->text();
      static_cast<QDialog *>(w)->accept();
    });
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
    h.Click("按钮会员报表");
    QCOMPARE(rows, QStringList({"S1", "王芳", "1", "10", "10"}));
    // The 30 topped up at registration, 10 paid from it for B, 10 points for those 10 yuan, and
    // nothing redeemed.
    QCOMPARE(totals, QStringLiteral("充值总额 30元　储值消费 10元　发放积分 10　兑换积分 0"));
  }
};

QTEST_MAIN(MembersTest)
#include "tst_members.moc"
