/*
 * Runs the main window as an owner, as a cashier and with no accounts at all, and checks what each
 * may do and what is recorded about them. Most tests build the same shop with ShopWithAccounts,
 * log in through the login page, work the widgets by object name, then compare the status line and
 * the stored rows. The clock is pinned before each test, so login times, lock periods and the year
 * in table names are exact; a test that needs time to pass pins a later moment.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "gui_helper.h"
#include "list_row_helper.h"
#include "login_gui_helper.h"
#include "members/member_options.h"
#include "members/member_registration.h"
#include "sales_gui_helper.h"
#include "operators/accounts.h"
#include "operators/operator_table.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

// Accounts, login, change of shift and the owner's rights, driven through the main window.
using namespace login_gui;

class OperatorsTest : public QObject {
  Q_OBJECT

  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 0)};

  // Leaves the outcome in the status line for the caller to check, since refusals are tested
  // through here as well. Both password fields get the same text, so a mismatch is never the
  // reason for a refusal.
  static void AddThroughOptions(GuiHarness &h, const QString &name, const QString &password) {
    h.Click("按钮10");
    h.Type("操作员帐号框", name);
    h.Type("操作员密码框", password);
    h.Type("操作员确认密码框", password);
    h.Click("新增帐号按钮");
  }
  // Gives the stored row in table order, or an empty list when there is no such account, so index
  // the result only for an account known to exist. The tests read column 3 as the number of
  // logins, 4 as the last login, 5 as the last logoff and 7 as the remembered mark.
  static QStringList Account(GuiHarness &h, const QString &name) {
    const store::Rows rows = h.Db().Query("SELECT * FROM \"注册信息\" WHERE \"账号\" = ?1", {name});
    return rows.isEmpty() ? QStringList() : rows.first();
  }
  // A shop with an owner "boss" and a cashier "anna", some stock and a catalogue entry
  // without stock; the window restarted onto the login page.
  static void ShopWithAccounts(GuiHarness &h) {
    h.Start();
    store::Database &db = h.Db();
    db.Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')");
    // A cost of 2 and a price of 3 leave a margin to show or withhold, and one scan of 690 makes a
    // total of 3.
    db.Exec(
        "INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"单位\",\"进价\",\"售价\","
        "\"批发价\",\"数量\") VALUES ('饮料','690','可乐','瓶','2','3','2.8','50')");
    db.Exec(
        "INSERT INTO \"商品基本信息\" (\"商品类别\",\"商品条码\",\"商品名称\") "
        "VALUES ('饮料','691','雪碧')");
    login_gui::AddOwnerAndCashier(h);
  }

 private slots:
  // Accounts are created and logged in to again and again here, and a password hash at full cost
  // would slow down each of those steps.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  // Runs before each test, so a clock moved forward by one test does not carry over into the next.
  void init() { store::PinClockForTesting(m_moment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void withoutAccountsNothingChanges() {
    GuiHarness h;
    h.Start();
    QCOMPARE(Page(h), 0);
    QVERIFY(RibbonShown(h));
    QVERIFY(h.Find<QPushButton>("交班按钮")->isHidden());
    // Starting the window must not create the role table in a shop that uses no accounts.
    QVERIFY(!h.Db().TableExists(operators::RoleTable));
    h.Click("按钮10");
    QCOMPARE(h.Find<ui::ListView>("操作员列表")->RowCount(), 0);
  }

  // No role is chosen anywhere: the first account becomes 店主 and makes the shift button appear,
  // the second becomes 收银员.
  void theFirstAccountIsTheOwnerAndTheNextStartAsksForALogin() {
    GuiHarness h;
    h.Start();
    AddThroughOptions(h, "boss", "boss1234");
    QVERIFY2(h.StatusText().contains("已新增店主帐号“boss”"), qPrintable(h.StatusText()));
    QVERIFY(!h.Find<QPushButton>("交班按钮")->isHidden());
    AddThroughOptions(h, "anna", "anna1234");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已新增收银员帐号“anna”。"));
    ui::ListView *list = h.Find<ui::ListView>("操作员列表");
    QCOMPARE(list->RowCount(), 2);
    QCOMPARE(list->Model()->Row(0).mid(0, 4), (QStringList{"boss", "", "店主", "有效"}));
    QCOMPARE(list->Model()->Row(1).mid(0, 4), (QStringList{"anna", "", "收银员", "有效"}));
    QVERIFY(h.Find<QLineEdit>("操作员密码框")->text().isEmpty());
    // A refused account leaves nothing behind.
    AddThroughOptions(h, "anna", "anna1234");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：帐号已存在。"));
    // Five characters, one short of the minimum.
    AddThroughOptions(h, "tom", "12345");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：密码至少要有6个字符。"));
    QCOMPARE(list->RowCount(), 2);
    // Neither password may turn up in clear in any of the collected cells.
    for (const QString &cell : Everything(h)) {
      QVERIFY(!cell.contains("boss1234") && !cell.contains("anna1234"));
    }

    h.Restart();
    QCOMPARE(Page(h), 15);
    QVERIFY(!RibbonShown(h));
    auto *accounts = h.Find<QComboBox>("组合框10");
    QCOMPARE(accounts->count(), 2);
    QCOMPARE(accounts->itemText(0), QStringLiteral("boss"));
    // Nobody asked to be remembered, so both names are offered but none is chosen.
    QCOMPARE(accounts->currentText(), QString());
    QCOMPARE(h.Find<QLineEdit>("编辑框11")->echoMode(), QLineEdit::Password);
    auto *rememberPassword = h.Find<QCheckBox>("选择框11");
    QVERIFY(!rememberPassword->isChecked());
    QVERIFY(!rememberPassword->isEnabled());
    QVERIFY(rememberPassword->toolTip().contains("不保存密码"));
  }

  // The wrong password uses up one of five tries but is not counted as a login. The clock then
  // moves on a minute, so the stored count must be 1 and the login time 09:01.
  void aLoginCountsAndOpensTheSalePage() {
    GuiHarness h;
    ShopWithAccounts(h);
    LogIn(h, "boss", "wrong123");
    QCOMPARE(LoginMessage(h), QStringLiteral("错误：帐号或密码不正确，再输错4次帐号将锁定5分钟。"));
    QCOMPARE(Page(h), 15);
    QVERIFY(h.Find<QLineEdit>("编辑框11")->text().isEmpty());
    store::PinClockForTesting(m_moment.addSecs(60));
    LogIn(h, "boss", "boss1234");
    QCOMPARE(Page(h), 0);
    QVERIFY(RibbonShown(h));
    QVERIFY2(
        h.StatusText().startsWith("程序启动完成。") && h.StatusText().endsWith("当前操作员：boss"),
        qPrintable(h.StatusText()));
    QCOMPARE(Account(h, "boss")[3], QStringLiteral("1"));
    QCOMPARE(Account(h, "boss")[4], store::DateTimeText(m_moment.addSecs(60)));
    store::PinClockForTesting(m_moment.addSecs(3600));
    h.Close();
    // Closing the window writes the logoff time. A second harness on the same run directory reads
    // it back once the first has closed: 3600 seconds after 09:00 it must be 10:00, and the new
    // start must not have changed it.
    GuiHarness again(h.RunDirectory());
    again.Start();
    QCOMPARE(Account(again, "boss")[5], store::DateTimeText(m_moment.addSecs(3600)));
  }

  void theRememberedAccountIsChosen() {
    GuiHarness h;
    ShopWithAccounts(h);
    // The last argument asks for the account to be remembered. That is stored as 真 in the
    // account's row, and after the restart it preselects the name and ticks the box.
    LogIn(h, "anna", "anna1234", true);
    QCOMPARE(Page(h), 0);
    h.Restart();
    QCOMPARE(h.Find<QComboBox>("组合框10")->currentText(), QStringLiteral("anna"));
    QVERIFY(h.Find<QCheckBox>("选择框13")->isChecked());
    QCOMPARE(Account(h, "anna")[7], QStringLiteral("真"));
  }

  void fiveWrongPasswordsLockTheAccount() {
    GuiHarness h;
    ShopWithAccounts(h);
    // The fifth failure sets the lock. The clock stands still across the restart, so even the
    // right password is told to wait the full five minutes. At exactly 300 seconds it is accepted,
    // so the lock ends on that second and not after it.
    for (int i = 0; i < 5; ++i) LogIn(h, "anna", "nicht123");
    QVERIFY2(LoginMessage(h).contains("已锁定"), qPrintable(LoginMessage(h)));
    // A restart does not lift it; the right password waits for the five minutes.
    h.Restart();
    LogIn(h, "anna", "anna1234");
    QCOMPARE(Page(h), 15);
    QVERIFY2(LoginMessage(h).contains("请5分钟后再试"), qPrintable(LoginMessage(h)));
    store::PinClockForTesting(m_moment.addSecs(5 * 60));
    LogIn(h, "anna", "anna1234");
    QCOMPARE(Page(h), 0);
  }

  void theLoginPagesSmallButtons() {
    GuiHarness h;
    ShopWithAccounts(h);
    h.Click("注册帐号按钮");
    QVERIFY(h.StatusText().startsWith("提示：") && h.StatusText().contains("店主"));
    h.Click("找回密码按钮");
    QVERIFY(LoginMessage(h).contains("店主"));
    // The answer is queued before the click, because the message box opens during the click and
    // waits for it.
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("声明条款按钮");
    QVERIFY(h.AllAnswered());
    QVERIFY(h.AnsweredTexts().join("").contains("密码"));
    h.Click("退出按钮");
    QVERIFY(!h.Window().isVisible());
  }

  // The sale stays on the grid for the next operator, whose name goes on the sale.
  void aChangeOfShiftKeepsTheSaleAndNamesTheOperator() {
    GuiHarness h;
    ShopWithAccounts(h);
    LogIn(h, "anna", "anna1234");
    h.Type("编辑框1", "690");
    h.PressEnter("编辑框1");
    const QString total = h.Find<QLabel>("标签2")->text();
    QCOMPARE(total, QStringLiteral("3"));
    // Handing over stamps anna's logoff but leaves the scanned line on the grid, so boss finds the
    // same total of 3. The sale is then stored under boss, who completes it, and not under anna,
    // who scanned it.
    HandOver(h);
    QCOMPARE(Page(h), 15);
    QVERIFY(!RibbonShown(h));
    QCOMPARE(Account(h, "anna")[5], store::DateTimeText(m_moment));
    LogIn(h, "boss", "boss1234");
    QCOMPARE(h.Find<QLabel>("标签2")->text(), total);
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"操作员\" FROM %1")
                               .arg(store::Quoted(store::YearTableName(2026, store::SalesSuffix)))),
             QStringLiteral("boss"));
  }

  // The goods are picked by category and then by row, given the new price 3.5, and the slip lands
  // in the 2026 adjustments table under boss. The "adjust price" case below takes the same path as
  // a cashier and is refused.
  void aPriceAdjustmentNamesTheOwner() {
    GuiHarness h;
    ShopWithAccounts(h);
    LogIn(h, "boss", "boss1234");
    h.Click("按钮21");
    QVERIFY(ClickItem(h.Find<QListWidget>("列表框4"), "饮料"));
    ui::ListView *goods = h.Find<ui::ListView>("超级列表框2");
    ClickRow(goods, 0);
    // The owner sees the margins.
    QVERIFY(!goods->Model()->Cell(0, 15).isEmpty());
    h.Type("编辑框45", "3.5");
    h.Find<QComboBox>("组合框9")->setCurrentIndex(2);
    h.Click("进货确定按钮3");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：调价单操作成功。"));
    QCOMPARE(h.Db().Scalar(
                 QStringLiteral("SELECT \"操作员\" FROM %1")
                     .arg(store::Quoted(store::YearTableName(2026, store::AdjustmentsSuffix)))),
             QStringLiteral("boss"));
  }

  void aCashierIsRefusedTheOwnersWork_data() {
    QTest::addColumn<QString>("work");
    // Each text is both the row's name and the value that picks a branch in the test. A new entry
    // needs a branch of its own; without one nothing is clicked and the status check fails.
    for (const char *work :
         {"adjust price", "price unpriced goods", "save goods", "save supplier", "split goods",
          "profit chart", "restore backup", "add account", "make owner", "member rates"})
      QTest::newRow(work) << QString::fromLatin1(work);
  }
  void aCashierIsRefusedTheOwnersWork() {
    QFETCH(QString, work);
    GuiHarness h;
    ShopWithAccounts(h);
    LogIn(h, "anna", "anna1234");
    QCOMPARE(Page(h), 0);
    // Taken after the login, which itself writes to the account's row, so a later difference can
    // only come from the refused work.
    const QStringList before = Everything(h);
    if (work == "adjust price") {
      h.Click("按钮21");
      QVERIFY(ClickItem(h.Find<QListWidget>("列表框4"), "饮料"));
      ui::ListView *goods = h.Find<ui::ListView>("超级列表框2");
      ClickRow(goods, 0);
      // The list itself is open to a cashier, but columns 14 and 15 stay blank.
      QCOMPARE(goods->Model()->Cell(0, 14), QString());
      QCOMPARE(goods->Model()->Cell(0, 15), QString());
      h.Type("编辑框45", "9");
      h.Find<QComboBox>("组合框9")->setCurrentIndex(2);
      h.Click("进货确定按钮3");
    } else if (work == "price unpriced goods") {
      h.Click("按钮5");
      h.Click("按钮28");
      // A filled label shows that goods are up for pricing, so the refusal cannot come from there
      // being none.
      QVERIFY(!h.Find<QLabel>("标签28")->text().isEmpty());
      h.Type("编辑框10", "5");
      h.Click("按钮27");
    } else if (work == "save goods") {
      h.Click("按钮17");
      h.Type("a编辑框2", "692");
      h.Type("a编辑框3", "芬达");
      h.Click("添加商品确定");
    } else if (work == "save supplier") {
      h.Click("按钮3");
      h.Type("添加供货商编辑框1", "某某批发");
      h.Click("申请按钮8");
    } else if (work == "split goods") {
      h.Click("按钮13");
      h.Click("进货确定按钮1");
    } else if (work == "profit chart") {
      h.Click("按钮7");
      h.Find<QCheckBox>("选择框2")->setChecked(true);
      h.Click("按钮16");
    } else if (work == "restore backup") {
      h.Click("按钮10");
      // The button waits for a backup; its handler is where the right is checked.
      h.Window().Panels().options->RestoreChosenBackup();
    } else if (work == "add account") {
      AddThroughOptions(h, "tom", "tom12345");
      // Two accounts exist, yet a cashier's list shows neither.
      QCOMPARE(h.Find<ui::ListView>("操作员列表")->RowCount(), 0);
    } else if (work == "make owner") {
      h.Click("按钮10");
      // No account is selected, yet the message is about the missing right, so the right is
      // checked before the selection.
      h.Click("设为店主按钮");
    } else if (work == "member rates") {
      h.Click("按钮10");
      h.Type("金卡会员折扣框", "80");
      h.Click("会员选项保存");
    }
    // Whatever the branch did, the same three things must hold: the refusal is shown, no collected
    // cell has changed, and the gold rate is still 100 and not the 80 that one branch types.
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    QCOMPARE(Everything(h), before);
    QCOMPARE(members::ClassRatePercent(*h.Window().Shop(), "金卡会员"), 100);
  }

  // A top-up at the member page and a stored-value sale at the counter name the signed-in
  // cashier in the sale and in the member records.
  void memberRecordsNameTheOperator() {
    GuiHarness h;
    ShopWithAccounts(h);
    // AddMember returns an error text, so an empty string means the member was added.
    QCOMPARE(members::AddMember(h.Db(), {"M1", "王芳", "", "", "", "普通会员", ""}, m_moment),
             QString());
    LogIn(h, "anna", "anna1234");
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
    h.Click("按钮11");
    // The menu choice, the amount and the payment method are queued in the order in which they
    // will be asked for, because the right click below opens them one after the other.
    h.ChooseMenuItem("充值");
    h.AnswerInput("10");
    h.AnswerInput("现金");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：会员M1充值10元成功，储值余额10元。"));
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(0);
    h.Click("图形按钮1");
    h.Click("单选框10");
    h.Type("会员卡号框", "M1");
    h.PressEnter("会员卡号框");
    sales_gui::Scan(h, "690");
    // The box has to be ticked before Yes is clicked, since that click closes the dialog. The cast
    // relies on the dialog being a QMessageBox.
    h.AnswerWith([](QWidget *w) {
      w->findChild<QCheckBox *>("出示会员卡")->setChecked(true);
      static_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
    });
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    // One bottle at 3 earns 3 points and is covered by the 10 topped up before.
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！会员M1本单积分3，已从储值余额扣款。"));
    const store::Rows records = h.Db().Query(
        QStringLiteral("SELECT \"类别\", \"操作员\" FROM %1 ORDER BY rowid")
            .arg(store::Quoted(QStringLiteral("2026会员流水"))));
    // Ordered by rowid, the top-up comes before the purchase, and both carry the cashier's name.
    QCOMPARE(records, store::Rows({{"充值", "anna"}, {"储值消费", "anna"}}));
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"操作员\" FROM %1")
                               .arg(store::Quoted(store::YearTableName(2026, store::SalesSuffix)))),
             QStringLiteral("anna"));
  }

  void aCashierSeesStockWithoutMargins() {
    GuiHarness h;
    ShopWithAccounts(h);
    LogIn(h, "anna", "anna1234");
    h.Click("按钮6");
    QVERIFY(ClickItem(h.Find<QListWidget>("列表框2"), "饮料"));
    ui::ListView *stock = h.Find<ui::ListView>("超级列表框8");
    QCOMPARE(stock->RowCount(), 1);
    QCOMPARE(stock->Model()->Cell(0, 1), QStringLiteral("690"));
    // The article has both a cost and a price, so blank cells mean that the figures are withheld,
    // not that they are unknown.
    QCOMPARE(stock->Model()->Cell(0, 14), QString());
    QCOMPARE(stock->Model()->Cell(0, 15), QString());
    // Selling and taking in stock stay open to a cashier.
    h.Click("图形按钮1");
    h.Type("编辑框1", "690");
    h.PressEnter("编辑框1");
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
  }

  void theOwnerManagesAccounts() {
    GuiHarness h;
    ShopWithAccounts(h);
    LogIn(h, "boss", "boss1234");
    h.Click("按钮10");
    ui::ListView *list = h.Find<ui::ListView>("操作员列表");
    // Nothing is selected yet, so the button must ask for an account and not act on some default
    // row.
    h.Click("修改密码按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：请先在操作员列表中选中一个帐号。"));
    // Row 0 is boss, the only owner at this point. Neither demoting nor disabling the account may
    // succeed, or nobody would be left with the owner's rights.
    ClickRow(list, 0);
    h.Click("设为收银员按钮");
    QCOMPARE(h.StatusText(), operators::LastOwnerMessage);
    h.Click("停用帐号按钮");
    QCOMPARE(h.StatusText(), operators::LastOwnerMessage);
    ClickRow(list, 1);
    // One button both disables and enables, and its caption names what the next click will do. Row
    // 1 stays selected afterwards, so the second click and the password and role changes below
    // still act on anna.
    h.Click("停用帐号按钮");
    QCOMPARE(list->Model()->Cell(1, 3), QStringLiteral("停用"));
    QCOMPARE(h.Find<QPushButton>("停用帐号按钮")->text(), QStringLiteral("启用帐号"));
    h.Click("停用帐号按钮");
    QCOMPARE(list->Model()->Cell(1, 3), QStringLiteral("有效"));
    h.Type("操作员密码框", "newpass1");
    h.Type("操作员确认密码框", "newpass1");
    h.Click("修改密码按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：帐号“anna”的密码已修改。"));
    h.Click("设为店主按钮");
    QCOMPARE(list->Model()->Cell(1, 2), QStringLiteral("店主"));
    HandOver(h);
    // The old password must stop working at once. This single failure does not lock the account,
    // so the new password gets in straight after it.
    LogIn(h, "anna", "anna1234");
    QCOMPARE(Page(h), 15);
    LogIn(h, "anna", "newpass1");
    QCOMPARE(Page(h), 0);
  }
};

QTEST_MAIN(OperatorsTest)
#include "tst_operators.moc"
