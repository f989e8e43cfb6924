#include <QChartView>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "gui_helper.h"
#include "list_row_helper.h"
#include "login_gui_helper.h"
#include "operators/accounts.h"
#include "operators/login.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "sales_gui_helper.h"
#include "store/clock.h"

using namespace login_gui;

// Nobody gets past the login page, the next operator finds nothing of the last one, and
// what another till changes in the accounts counts here at the next action.
class LoginWallTest : public QObject {
  Q_OBJECT

  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 0)};

  static void ShopWithGoods(GuiHarness &h) {
    h.Start();
    h.Db().Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')");
    h.Db().Exec(
        "INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"单位\",\"进价\",\"售价\","
        "\"批发价\",\"数量\") VALUES ('饮料','690','可乐','瓶','2','3','2.8','50')");
  }
  // Another till on the same shop: its own connection to the same file or server.
  static std::unique_ptr<store::Database> OtherTill(GuiHarness &h) {
    QString error;
    auto db = store::Database::OpenLocation(h.Db().Path(), &error);
    if (!db) qFatal("second till: %s", qPrintable(error));
    return db;
  }
  static int Rows(GuiHarness &h, const QString &list) {
    return h.Find<ui::ListView>(list)->RowCount();
  }
  static void ShowStock(GuiHarness &h) {
    h.Click("按钮6");
    QVERIFY(ClickItem(h.Find<QListWidget>("列表框2"), "饮料"));
  }

 private slots:
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  void init() { store::PinClockForTesting(m_moment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void noTabKeyLeavesTheLoginPage_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("afterShift");
    const struct {
      const char *name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {{"ctrl+tab", Qt::Key_Tab, Qt::ControlModifier},
                {"ctrl+shift+tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                {"ctrl+pgdown", Qt::Key_PageDown, Qt::ControlModifier},
                {"ctrl+pgup", Qt::Key_PageUp, Qt::ControlModifier},
                {"alt+pgdown", Qt::Key_PageDown, Qt::AltModifier}};
    for (const auto &k : keys) {
      for (bool afterShift : {false, true}) {
        QTest::newRow(qPrintable(QString::fromLatin1(k.name) + (afterShift ? " after 交班" : " at start")))
            << int(k.key) << int(k.modifiers) << afterShift;
      }
    }
  }
  void noTabKeyLeavesTheLoginPage() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, afterShift);
    GuiHarness h;
    ShopWithGoods(h);
    AddOwnerAndCashier(h);
    if (afterShift) {
      LogIn(h, "boss", "boss1234");
      QCOMPARE(Page(h), 0);
      HandOver(h);
    }
    QCOMPARE(Page(h), 15);
    auto *pages = h.Find<QTabWidget>("高级选择夹8");
    // Pressed where the cashier's keys go, and on the page strip itself.
    for (QWidget *target : {QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : h.Find<QWidget>("编辑框11"),
                            static_cast<QWidget *>(pages)}) {
      for (int press = 0; press < pages->count() + 1; ++press) {
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Page(h), 15);
      }
    }
    QVERIFY(!RibbonShown(h));
  }

  // Whatever switches the page (a shortcut a later version adds, a stray signal), the login
  // page comes back, and the ribbon's buttons do nothing.
  void noOtherWayLeavesTheLoginPage() {
    GuiHarness h;
    ShopWithGoods(h);
    AddOwnerAndCashier(h);
    const QStringList before = Everything(h);
    h.Find<QTabWidget>("高级选择夹8")->setCurrentIndex(12);
    QCOMPARE(Page(h), 15);
    h.Click("按钮11");
    QCOMPARE(Page(h), 15);
    h.Click("按钮6");
    QCOMPARE(Page(h), 15);
    QCOMPARE(Everything(h), before);
  }

  // Screenshot of the login page after Ctrl+Tab, for the record of how it looks.
  void theLoginPageAfterCtrlTabLooksLikeTheLoginPage() {
    GuiHarness h;
    ShopWithGoods(h);
    AddOwnerAndCashier(h);
    h.Window().resize(1024, 700);
    QTest::keyClick(h.Find<QWidget>("编辑框11"), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Page(h), 15);
    const QString shots = qEnvironmentVariable("KASSIMO_SCREENSHOT_DIR");
    if (!shots.isEmpty()) QVERIFY(h.Window().grab().save(shots + "/login-after-ctrl-tab.png"));
  }

  // 交班: stock with margins, a drawn chart and a half-typed purchase are gone for the next
  // operator; the sale on the grid waits.
  void aChangeOfShiftLeavesNothingOfTheLastOperator() {
    GuiHarness h;
    ShopWithGoods(h);
    AddOwnerAndCashier(h);
    LogIn(h, "boss", "boss1234");
    sales_gui::Scan(h, "690");
    QCOMPARE(sales_gui::Lines(h), 1);
    ShowStock(h);
    QCOMPARE(Rows(h, "超级列表框8"), 1);
    QVERIFY(!h.Find<ui::ListView>("超级列表框8")->Model()->Cell(0, 15).isEmpty());
    h.Click("按钮7");
    h.Find<QCheckBox>("选择框2")->setChecked(true);
    h.Click("按钮16");
    QVERIFY(!h.Find<QChartView>("柱状图控件1")->chart()->series().isEmpty());
    h.Click("按钮5");
    h.Type("进货编辑框2", "690");
    h.Type("进货编辑框4", "2.1");

    HandOver(h);
    QCOMPARE(Page(h), 15);
    QCOMPARE(Rows(h, "超级列表框8"), 0);
    QVERIFY(h.Find<QChartView>("柱状图控件1")->chart()->series().isEmpty());
    QCOMPARE(h.Find<QLineEdit>("进货编辑框2")->text(), QString());
    QCOMPARE(h.Find<QLineEdit>("进货编辑框4")->text(), QString());
    QCOMPARE(h.Find<QLineEdit>("进货编辑框1")->text(), ui::PurchaseNumberPlaceholder);

    LogIn(h, "anna", "anna1234");
    QCOMPARE(Page(h), 0);
    QCOMPARE(sales_gui::Lines(h), 1);
    QCOMPARE(sales_gui::Label(h, "标签2"), QStringLiteral("3"));
    // The cashier's own look at the stock shows it without the owner's margins.
    ShowStock(h);
    QCOMPARE(Rows(h, "超级列表框8"), 1);
    QCOMPARE(h.Find<ui::ListView>("超级列表框8")->Model()->Cell(0, 15), QString());
  }

  // A role given or taken at another till counts at this till's next action.
  void aRoleChangedAtAnotherTillCountsAtTheNextAction() {
    GuiHarness h;
    ShopWithGoods(h);
    AddOwnerAndCashier(h);
    LogIn(h, "anna", "anna1234");
    auto other = OtherTill(h);
    QCOMPARE(operators::SetRole(*other, "anna", operators::Role::Owner), QString());
    ShowStock(h);
    QVERIFY(!h.Find<ui::ListView>("超级列表框8")->Model()->Cell(0, 15).isEmpty());
    QCOMPARE(operators::SetRole(*other, "anna", operators::Role::Cashier), QString());
    ShowStock(h);
    QCOMPARE(h.Find<ui::ListView>("超级列表框8")->Model()->Cell(0, 15), QString());
    h.Click("按钮13");
    h.Click("进货确定按钮1");
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
  }

  void anAccountSwitchedOffOrLockedElsewhereIsSignedOutHere_data() {
    QTest::addColumn<bool>("lock");
    QTest::newRow("switched off") << false;
    QTest::newRow("locked by wrong passwords") << true;
  }
  void anAccountSwitchedOffOrLockedElsewhereIsSignedOutHere() {
    QFETCH(bool, lock);
    GuiHarness h;
    ShopWithGoods(h);
    AddOwnerAndCashier(h);
    LogIn(h, "anna", "anna1234");
    sales_gui::Scan(h, "690");
    auto other = OtherTill(h);
    if (lock) {
      for (int i = 0; i < operators::WrongPasswordsBeforeLock; ++i) {
        QVERIFY(!operators::LogIn(*other, "anna", "wrong999", false, m_moment).ok);
      }
    } else {
      QCOMPARE(operators::SetActive(*other, "anna", false), QString());
    }
    const QStringList before = Everything(h);
    h.Click("按钮2");
    QCOMPARE(Everything(h), before);
    QTRY_COMPARE(Page(h), 15);
    QVERIFY(!RibbonShown(h));
    QVERIFY2(LoginMessage(h).contains(lock ? "已锁定" : "已停用"), qPrintable(LoginMessage(h)));
    // The sale waits for whoever signs in next.
    LogIn(h, "boss", "boss1234");
    QCOMPARE(sales_gui::Lines(h), 1);
  }

  // A till started before the shop had accounts asks for a login once another till adds one.
  void aTillWithoutAccountsAsksForALoginOnceTheyExist() {
    GuiHarness h;
    ShopWithGoods(h);
    QCOMPARE(Page(h), 0);
    sales_gui::Scan(h, "690");
    auto other = OtherTill(h);
    QCOMPARE(operators::AddAccount(*other, "boss", "王", "boss1234", "boss1234", m_moment), QString());
    const QStringList before = Everything(h);
    h.Click("按钮2");
    QCOMPARE(Everything(h), before);
    QTRY_COMPARE(Page(h), 15);
    QCOMPARE(LoginMessage(h), QStringLiteral("提示：本店已设操作员帐号，请先登陆。"));
    QTest::keyClick(h.Find<QWidget>("编辑框11"), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Page(h), 15);
    LogIn(h, "boss", "boss1234");
    QCOMPARE(Page(h), 0);
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
  }

  // Two tills set up their first account at the same moment: the database decides which is
  // first, and the till that lost works as the cashier it stored.
  void theFirstAccountIsDecidedByTheDatabase() {
    GuiHarness h;
    ShopWithGoods(h);
    auto other = OtherTill(h);
    bool added = false;
    h.Db().SetBeforeWriteHook([&] {
      if (added) return;
      added = true;
      QCOMPARE(operators::AddAccount(*other, "boss", "王", "boss1234", "boss1234", m_moment),
               QString());
    });
    h.Click("按钮10");
    h.Type("操作员帐号框", "anna");
    h.Type("操作员密码框", "anna1234");
    h.Type("操作员确认密码框", "anna1234");
    h.Click("新增帐号按钮");
    h.Db().SetBeforeWriteHook({});
    QVERIFY(added);
    QVERIFY2(h.StatusText().startsWith("提示：已新增收银员帐号“anna”，现在以此帐号工作"),
             qPrintable(h.StatusText()));
    QCOMPARE(operators::FindAccount(h.Db(), "anna")->role, operators::Role::Cashier);
    QCOMPARE(operators::FindAccount(h.Db(), "boss")->role, operators::Role::Owner);
    // Signed in as the cashier it is: the owner's work stays refused.
    h.Click("设为店主按钮");
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    QCOMPARE(operators::FindAccount(h.Db(), "anna")->role, operators::Role::Cashier);
  }
};

QTEST_MAIN(LoginWallTest)
#include "tst_login_wall.moc"
