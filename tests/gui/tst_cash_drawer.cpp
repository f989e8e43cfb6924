/*
 * Drives the main window through a GuiHarness to check how a till gets its name and how its cash
 * drawer is filled, emptied and totalled. Each test starts its own harness under a pinned clock,
 * works the controls by object name, then compares the texts on screen with config.ini and the
 * database. Dialog answers are queued before the click that opens the dialog, so that order must
 * be kept. The small helpers in front of the class do the lookups and readings the tests share.
 */
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <QTableWidget>

#include "gui_helper.h"
#include "members/member_registration.h"
#include "login_gui_helper.h"
#include "operators/action_records.h"
#include "payments/cash_drawer.h"
#include "payments/cash_up_dialog.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"

using namespace sales_gui;

namespace {

// Callers use the result without a null check: a missing control ends the whole test program
// through qFatal, naming the control, instead of crashing later on a null pointer.
template <class T>
T *In(QWidget *window, const QString &name) {
  T *control = window->findChild<T *>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

// The rows of the cash-up list as caption=value.
QStringList Shown(QWidget *window) {
  ui::ListView *list = In<ui::ListView>(window, "日结列表");
  QStringList shown;
  for (int r = 0; r < list->Model()->rowCount(); ++r) {
    shown << list->Model()->index(r, 0).data().toString() + "=" +
                 list->Model()->index(r, 1).data().toString();
  }
  return shown;
}

// Inserting over the full selection replaces the old text, so an empty text clears the box. The
// bad-input loops rely on this when they enter "".
void Enter(QWidget *window, const QString &box, const QString &text) {
  auto *edit = In<QLineEdit>(window, box);
  edit->setFocus();
  edit->selectAll();
  edit->insert(text);
}

QString Note(QWidget *window, const QString &label) { return In<QLabel>(window, label)->text(); }

qint64 DrawerRecords(GuiHarness &h) { return h.Db().RecordCount("2019钱箱"); }

// Reads config.ini itself, not the settings page. With no name saved this is empty while the page
// still shows 1号收银台, so an empty result proves that nothing was written.
QString TillKey(GuiHarness &h) {
  return store::ReadIni(h.FilePath("config.ini"), "选项", "收银台名称");
}

// Null is an expected answer here, meaning the float is not being asked for, so this must not go
// through In, which would abort.
QDialog *FloatWindow(GuiHarness &h) { return h.FindOrNull<QDialog>("备用金窗口"); }

// %1 takes the amount exactly as typed. The cash-up window and the float window are both held to
// this one wording.
const QString Invalid = QStringLiteral("错误：金额“%1”无效：请输入大于0的数，最多两位小数。");

}  // namespace

class CashDrawerTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test function and each data row. The expected document numbers contain the
  // pinned day, 20190105, so they would not match under the real clock.
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // The till named on the settings page is kept in this machine's config.ini and lands on
  // the sales, returns and member top-ups stored afterwards; it is there again at the next
  // start.
  void tillNameSetInSettingsLandsOnTheDocuments() {
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    QCOMPARE(h.Find<QLineEdit>("收银台名称框")->text(), QStringLiteral("1号收银台"));
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    h.Click("图形按钮1");
    Scan(h, "A");
    h.Click("按钮2");
    h.Click("按钮10");
    // The blanks around the name are deliberate: the status text and config.ini must both show it
    // trimmed.
    h.Type("收银台名称框", " 二号台 ");
    h.Click("收银台名称保存");
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：本机收银台名称已保存为“二号台”，此后的单据都记在这个收银台下。"));
    QCOMPARE(TillKey(h), QStringLiteral("二号台"));
    h.Click("图形按钮1");
    Scan(h, "A");
    Scan(h, "A");
    h.Click("按钮2");
    // The return is made against sale 20190105090002, the second one, which was stored after the
    // renaming.
    h.AnswerWith([](QWidget *dialog) {
      auto *number = In<QLineEdit>(dialog, "退货单号框");
      number->setText("20190105090002");
      QTest::keyClick(number, Qt::Key_Return);
      In<QTableWidget>(dialog, "退货明细表")->item(0, 0)->setCheckState(Qt::Checked);
      QTest::mouseClick(In<QPushButton>(dialog, "确认退货按钮"), Qt::LeftButton);
    });
    h.Click("退货按钮");
    QVERIFY(h.AllAnswered());
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：退货成功")), qPrintable(h.StatusText()));
    // AddMember returns its error text, so an empty string means the member was stored.
    QCOMPARE(members::AddMember(h.Db(), {"M001", "王芳", "", "", "", "普通会员", ""}, SaleMoment),
             QString());
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
    h.Click("按钮11");
    h.ChooseMenuItem("充值");
    // The two inputs are used in the order queued: first the amount, then the way of payment.
    h.AnswerInput("50");
    h.AnswerInput("微信");
    h.ClickRow("会员列表", 0, Qt::RightButton);
    QVERIFY(h.AllAnswered());
    // Sorting by rowid gives the order of storing. The first sale keeps 1号收银台 because it was paid
    // before the renaming; the second sale, the return (T) and the top-up (C) carry the new name.
    QCOMPARE(h.Db().Query("SELECT \"单号\", \"收银台\" FROM \"2019单据收银台\" ORDER BY rowid"),
             store::Rows({{"20190105090001", "1号收银台"},
                          {"20190105090002", "二号台"},
                          {"2019010509T0001", "二号台"},
                          {"2019010509C0001", "二号台"}}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019会员流水", "单号"), QStringList({"2019010509C0001"}));
    h.Restart();
    h.Click("按钮10");
    QCOMPARE(h.Find<QLineEdit>("收银台名称框")->text(), QStringLiteral("二号台"));
  }

  void badTillNameIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty") << "" << "错误：请输入本机收银台名称。";
    QTest::newRow("blanks") << "   " << "错误：请输入本机收银台名称。";
    // Both reserved names have a meaning in the cash-up; 全部收银台, for one, is the entry for the
    // whole shop in its till list.
    QTest::newRow("the shop's total")
        << "全部收银台" << "错误：“全部收银台”是日结使用的名称，请换一个收银台名称。";
    QTest::newRow("documents of before")
        << "未记收银台" << "错误：“未记收银台”是日结使用的名称，请换一个收银台名称。";
  }
  void badTillNameIsRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    h.Type("收银台名称框", typed);
    h.Click("收银台名称保存");
    QCOMPARE(h.StatusText(), status);
    QCOMPARE(TillKey(h), QString());
  }

  // A cashier may not rename the till; the box goes back to the stored name.
  void aCashierCannotRenameTheTill() {
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    // Signing in can bring up the float window; it is dismissed without storing a float before the
    // settings page is used.
    if (QDialog *offer = FloatWindow(h)) offer->reject();
    h.Click("按钮10");
    h.Type("收银台名称框", "二号台");
    h.Click("收银台名称保存");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：当前操作员没有此项权限。"));
    QCOMPARE(h.Find<QLineEdit>("收银台名称框")->text(), QStringLiteral("1号收银台"));
    QCOMPARE(TillKey(h), QString());
  }

  // The cash-up window takes a float and a paid-out into this till's drawer: bad input is
  // said under the list and stores nothing; the figures follow what was stored.
  void cashUpWindowKeepsTheDrawer() {
    GuiHarness h;
    h.Start();
    // Results are collected inside the answer and compared after the window has closed. A failing
    // QCOMPARE only returns from the function it stands in, so inside the lambda it would skip the
    // close and let the test run on.
    QStringList tills;
    QStringList notes;
    QStringList afterFloat;
    QStringList afterPaidOut;
    // Starts at -1 so that an answer that never ran cannot pass for a count of zero.
    qint64 storedByBadInput = -1;
    h.AnswerWith([&](QWidget *w) {
      auto *tillBox = In<QComboBox>(w, "日结收银台");
      for (int i = 0; i < tillBox->count(); ++i) tills << tillBox->itemText(i);
      // The selected entry goes after the list entries, so the last element of tills is the
      // selection.
      tills << tillBox->currentText();
      const auto press = [&](const QString &amount, const QString &reason, const char *button) {
        Enter(w, "日结金额框", amount);
        Enter(w, "日结原因框", reason);
        QTest::mouseClick(In<QPushButton>(w, button), Qt::LeftButton);
        notes << Note(w, "日结提示");
      };
      // A valid reason goes with each bad amount, leaving the amount as the only cause of refusal.
      // Two buttons by four amounts give eight notes.
      for (const char *button : {"日结备用金按钮", "日结取款按钮"}) {
        for (const QString &bad : {"", "-20", "abc", "12.345"}) press(bad, "找零", button);
      }
      // The amount is valid here, so the refusal comes from the missing reason. The float below is
      // accepted without one.
      press("30", "", "日结取款按钮");
      storedByBadInput = DrawerRecords(h);
      press("200", "", "日结备用金按钮");
      afterFloat = Shown(w);
      press("30", "买冰块", "日结取款按钮");
      afterPaidOut = Shown(w);
      w->close();
    });
    h.Click("日结按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(tills, QStringList({"全部收银台", "1号收银台", "全部收银台"}));
    QStringList expected;
    for (int i = 0; i < 2; ++i) {
      for (const QString &bad : {"", "-20", "abc", "12.345"}) expected << Invalid.arg(bad);
    }
    expected << "错误：请填写取款原因。"
             << "提示：已记备用金200元（1号收银台）。"
             << "提示：已记取款30元（1号收银台）。";
    QCOMPARE(notes, expected);
    QCOMPARE(storedByBadInput, qint64(0));
    QVERIFY(afterFloat.contains("备用金=200"));
    QVERIFY(afterFloat.contains("应有现金=200"));
    QVERIFY(afterPaidOut.contains("取款=30（1笔）"));
    // 200 put in less 30 taken out leaves 170.
    QVERIFY(afterPaidOut.contains("应有现金=170"));
    QCOMPARE(h.Db().Query("SELECT \"收银台\", \"操作员\", \"类别\", \"金额\", \"原因\" "
                          "FROM \"2019钱箱\" ORDER BY rowid"),
             store::Rows({{"1号收银台", "", "备用金", "200", ""},
                          {"1号收银台", "", "取款", "30", "买冰块"}}));
    const QList<operators::ActionRecord> actions = operators::ListActionRecords(h.Db());
    // Two drawer records were stored but only the paid-out enters the action records; the float
    // does not.
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions[0].action, QStringLiteral("取款"));
  }

  // With another till at work that day the window opens on this till's drawer; the shop's
  // total lists each drawer after it.
  void cashUpOfSeveralTills() {
    GuiHarness h;
    h.Start();
    // 二号台 is stored first, yet the till list is expected to show this machine's own till ahead of
    // it.
    for (const auto &[till, amount] : {std::pair{"二号台", "50"}, std::pair{"1号收银台", "100"}}) {
      QCOMPARE(payments::RecordOpeningFloat(h.Db(), {SaleMoment, till, "", amount, ""}), QString());
    }
    QStringList tills;
    QStringList own;
    QStringList shop;
    h.AnswerWith([&](QWidget *w) {
      auto *tillBox = In<QComboBox>(w, "日结收银台");
      for (int i = 0; i < tillBox->count(); ++i) tills << tillBox->itemText(i);
      tills << tillBox->currentText();
      own = Shown(w);
      // Choosing another till refills the list at once, so it can be read again on the next line:
      // 100 + 50 = 150 for the shop.
      tillBox->setCurrentText("全部收银台");
      shop = Shown(w);
      w->close();
    });
    h.Click("日结按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(tills, QStringList({"全部收银台", "1号收银台", "二号台", "1号收银台"}));
    QVERIFY(own.contains("收银台=1号收银台"));
    QVERIFY(own.contains("应有现金=100"));
    QVERIFY(shop.contains("收银台=全部收银台"));
    QVERIFY(shop.contains("应有现金=150"));
    QVERIFY(shop.contains("应有现金（1号收银台）=100"));
    QVERIFY(shop.contains("应有现金（二号台）=50"));
  }

  // The day's first sign-in at a till without a float asks for it beside the sales page;
  // a bad amount is said in the window and stores nothing; once stored, nobody is asked again.
  void firstSignInOfTheDayAsksForTheFloat() {
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    // Creating the accounts is not enough to raise the question; it comes with the sign-in.
    QVERIFY(FloatWindow(h) == nullptr);
    login_gui::LogIn(h, "anna", "anna1234");
    QDialog *offer = FloatWindow(h);
    QVERIFY(offer != nullptr && offer->isVisible());
    QVERIFY(!offer->isModal());
    QCOMPARE(login_gui::Page(h), 0 + ui::SalesPageIndex);
    for (const QString &bad : {"", "-5", "五十", "10.001"}) {
      Enter(offer, "备用金金额框", bad);
      QTest::mouseClick(In<QPushButton>(offer, "备用金确定按钮"), Qt::LeftButton);
      QCOMPARE(Note(offer, "备用金提示"), Invalid.arg(bad));
      QVERIFY(offer->isVisible());
    }
    QCOMPARE(DrawerRecords(h), qint64(0));
    Enter(offer, "备用金金额框", "300");
    QTest::mouseClick(In<QPushButton>(offer, "备用金确定按钮"), Qt::LeftButton);
    // Polls through the event loop, as the window may not be gone the moment the click returns.
    QTRY_VERIFY(FloatWindow(h) == nullptr);
    QCOMPARE(h.Db().Query("SELECT \"收银台\", \"操作员\", \"类别\", \"金额\" FROM \"2019钱箱\""),
             store::Rows({{"1号收银台", "anna", "备用金", "300"}}));
    login_gui::HandOver(h);
    login_gui::LogIn(h, "boss", "boss1234");
    QVERIFY(FloatWindow(h) == nullptr);
    // The new start has no memory of the earlier one, so the silence after it must come from the
    // stored float.
    h.Restart();
    login_gui::LogIn(h, "boss", "boss1234");
    QVERIFY(FloatWindow(h) == nullptr);
  }

  // Skipped, it is not asked again that day while the program runs; the next start asks.
  void aSkippedFloatIsNotAskedAgain() {
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    QDialog *offer = FloatWindow(h);
    QVERIFY(offer != nullptr);
    QTest::mouseClick(In<QPushButton>(offer, "备用金跳过按钮"), Qt::LeftButton);
    QTRY_VERIFY(FloatWindow(h) == nullptr);
    QCOMPARE(DrawerRecords(h), qint64(0));
    login_gui::HandOver(h);
    login_gui::LogIn(h, "boss", "boss1234");
    QVERIFY(FloatWindow(h) == nullptr);
    // Skipping stores no record, so the restart forgets it and the question comes back, unlike
    // after a stored float.
    h.Restart();
    login_gui::LogIn(h, "boss", "boss1234");
    QVERIFY(FloatWindow(h) != nullptr);
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(CashDrawerTest)
#include "tst_cash_drawer.moc"
