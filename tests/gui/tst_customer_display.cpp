#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

#include "display/customer_display_panel.h"
#include "display/fake_pole_helper.h"
#include "login_gui_helper.h"
#include "operators/rights.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"

using namespace sales_gui;

namespace {

const QByteArray Clear("\x1b\x40", 2);
// What the pole gets for an amount under a lamp ('1' 单价 … '4' 找零).
QByteArray Pole(char lamp, const QByteArray &digits) {
  return QByteArray("\x1b\x73", 2) + lamp + QByteArray("\x1b\x51\x41", 3) + digits + '\r';
}

QString ScreenName() { return display::ScreenKey(QGuiApplication::primaryScreen()); }

// This till with a customer window on screen (none: empty), a pole display on port (none:
// empty), the payment window as asked, and the receipts' shop name.
void SetUp(GuiHarness &h, const QString &screen, const QString &port, bool paymentWindow = true) {
  const QString ini = h.FilePath("config.ini");
  store::WriteIni(ini, "顾客显示", "副屏", screen);
  store::WriteIni(ini, "顾客显示", "客显启用", port.isEmpty() ? "假" : "真");
  store::WriteIni(ini, "顾客显示", "客显端口", port);
  store::WriteIni(ini, "顾客显示", "客显波特率", "9600");
  store::WriteIni(ini, "选项", "小票店名", "便民超市");
  store::WriteIni(ini, "选项", "结算时收款找零", paymentWindow ? "真" : "假");
}

void StockAAndB(GuiHarness &h) {
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"单位", "支"}, {"售价", "2.50"}, {"数量", "10"}});
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"单位", "本"}, {"售价", "10"}, {"数量", "10"}});
}

// The customer window's label, "" when it is hidden.
QString Shown(GuiHarness &h, const QString &name) {
  QLabel *label = h.Find<QLabel>(name);
  return label->isVisibleTo(label->window()) ? label->text() : QString();
}

// The lines of the customer window, "name quantity price subtotal" each.
QStringList CustomerLines(GuiHarness &h) {
  auto *table = h.Find<QTableWidget>("顾客显示明细");
  QStringList lines;
  if (!table->isVisibleTo(table->window())) return lines;
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
    lines << cells.join(' ');
  }
  return lines;
}

void PayCash(GuiHarness &h, const QString &received) {
  h.AnswerWith([received](QWidget *w) {
    auto *box = w->findChild<QLineEdit *>("实收框");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, received);
    QTest::keyClick(box, Qt::Key_Return);
  });
  h.Click("按钮2");
}

display::CustomerDisplayPanel &CounterDisplay(GuiHarness &h) { return *h.Window().Panels().display; }

// The options page, at its section 设备, where the group stands.
void OpenSettings(GuiHarness &h) {
  h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
  h.Click("按钮10");
  QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 8);
  auto *sections = h.Find<QTabWidget>("设置分区");
  sections->setCurrentIndex(sections->indexOf(h.Find<QWidget>("设置分区设备")));
  QVERIFY(h.Find<QWidget>("顾客显示设置框")->isVisible());
}

}  // namespace

class CustomerDisplayTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // A whole sale as the customer follows it: the shop's name before, each line as it is
  // scanned with the total, then what was handed over and the change; on the pole the
  // newest line's price, the total asked for, the money received and, a moment later, the
  // change.
  void saleOnBothDisplays() {
    FakePole pole;
    GuiHarness h;
    SetUp(h, ScreenName(), pole.path);
    h.Start();
    StockAAndB(h);
    CounterDisplay(h).SetChangeDelayMs(20);
    auto *window = h.Find<QWidget>("顾客显示窗口");
    QVERIFY(window->isVisible());
    QVERIFY(window->isFullScreen());
    QCOMPARE(display::ScreenKey(window->screen()), ScreenName());
    QCOMPARE(Shown(h, "顾客显示欢迎"), QStringLiteral("便民超市"));
    QCOMPARE(Shown(h, "顾客显示合计"), QString());
    QTRY_COMPARE(pole.Bytes(), Clear);
    pole.Forget();

    Scan(h, "A");
    QTRY_COMPARE(CustomerLines(h), QStringList({"铅笔 1 2.50 2.50"}));
    QCOMPARE(Shown(h, "顾客显示合计"), QStringLiteral("合计：2.50"));
    QCOMPARE(Shown(h, "顾客显示欢迎"), QString());
    QCOMPARE(Shown(h, "顾客显示店名"), QStringLiteral("便民超市"));
    Scan(h, "A");
    Scan(h, "B");
    QTRY_COMPARE(CustomerLines(h), QStringList({"本子 1 10.00 10.00", "铅笔 2 2.50 5.00"}));
    QCOMPARE(Shown(h, "顾客显示合计"), QStringLiteral("合计：15.00"));
    QCOMPARE(Shown(h, "顾客显示实收"), QString());
    QTRY_COMPARE(pole.Bytes(), Pole('1', "2.50") + Pole('1', "2.50") + Pole('1', "10.00"));
    // The counter keeps the focus: the customer's window never takes it.
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("编辑框1"));
    pole.Forget();

    PayCash(h, "20");
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(Shown(h, "顾客显示合计"), QStringLiteral("合计：15.00"));
    QCOMPARE(Shown(h, "顾客显示实收"), QStringLiteral("实收：20.00"));
    QCOMPARE(Shown(h, "顾客显示找零"), QStringLiteral("找零：5.00"));
    QCOMPARE(Shown(h, "顾客显示致谢"), QStringLiteral("谢谢惠顾，欢迎再次光临"));
    QTRY_COMPARE(pole.Bytes(), Pole('2', "15.00") + Pole('3', "20.00") + Pole('4', "5.00"));
    // The emptied grid leaves the paid sale up until the next customer's first scan.
    QTest::qWait(30);
    QCOMPARE(Shown(h, "顾客显示找零"), QStringLiteral("找零：5.00"));
    pole.Forget();

    Scan(h, "B");
    QTRY_COMPARE(CustomerLines(h), QStringList({"本子 1 10.00 10.00"}));
    QCOMPARE(Shown(h, "顾客显示找零"), QString());
    QCOMPARE(Shown(h, "顾客显示合计"), QStringLiteral("合计：10.00"));
    QTRY_COMPARE(pole.Bytes(), Pole('1', "10.00"));
  }

  // A sale cancelled, a line deleted, a paid sale left standing: each shows what the counter
  // now has.
  void saleChangesFollowTheCounter() {
    FakePole pole;
    GuiHarness h;
    SetUp(h, ScreenName(), pole.path);
    h.Start();
    StockAAndB(h);
    CounterDisplay(h).SetChangeDelayMs(10);
    CounterDisplay(h).SetPaidHoldMs(50);
    Scan(h, "A");
    Scan(h, "B");
    QTRY_COMPARE(CustomerLines(h).size(), 2);
    pole.Forget();
    // The newest line deleted: the one below it is now the newest.
    h.ChooseMenuItem("删除");
    RightClickRow(h, 1);
    QTRY_COMPARE(CustomerLines(h), QStringList({"铅笔 1 2.50 2.50"}));
    QCOMPARE(Shown(h, "顾客显示合计"), QStringLiteral("合计：2.50"));
    QTRY_COMPARE(pole.Bytes(), Pole('1', "2.50"));
    pole.Forget();
    h.Click("按钮30");
    QTRY_COMPARE(Shown(h, "顾客显示欢迎"), QStringLiteral("便民超市"));
    QCOMPARE(CustomerLines(h), QStringList());
    QCOMPARE(Shown(h, "顾客显示合计"), QString());
    QTRY_COMPARE(pole.Bytes(), Clear);
    pole.Forget();
    // Paid, the sale stays up for its hold, then the shop's name comes back.
    Scan(h, "A");
    PayCash(h, "2.5");
    QCOMPARE(Shown(h, "顾客显示找零"), QStringLiteral("找零：0.00"));
    QTRY_COMPARE(Shown(h, "顾客显示欢迎"), QStringLiteral("便民超市"));
    QTRY_VERIFY(pole.Bytes().endsWith(Clear));
  }

  // Without the payment window only the total is known: the customer sees it, and the pole
  // shows it under 总计.
  void paidWithoutPaymentWindow() {
    FakePole pole;
    GuiHarness h;
    SetUp(h, ScreenName(), pole.path, false);
    h.Start();
    StockAAndB(h);
    Scan(h, "B");
    QTRY_COMPARE(CustomerLines(h).size(), 1);
    pole.Forget();
    h.Click("按钮2");
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(Shown(h, "顾客显示合计"), QStringLiteral("合计：10.00"));
    QCOMPARE(Shown(h, "顾客显示实收"), QString());
    QCOMPARE(Shown(h, "顾客显示找零"), QString());
    QCOMPARE(Shown(h, "顾客显示致谢"), QStringLiteral("谢谢惠顾，欢迎再次光临"));
    QTRY_COMPARE(pole.Bytes(), Pole('2', "10.00") + Pole('2', "10.00"));
  }

  // A display that cannot be opened is said once at start-up, and the counter sells on.
  void brokenDisplaySaidOnceAtStartUp_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("pole port missing")
        << "" << "/dev/ttyKASSIMO9"
        << "错误：客显端口/dev/ttyKASSIMO9不存在：请检查客显的连线，或在选项页选择客显所接的端口。";
    QTest::newRow("screen unplugged")
        << "HDMI-9" << ""
        << "错误：顾客显示所设的屏幕“HDMI-9”没有接上，顾客显示窗口没有打开：请接好副屏，或在选项页重新选择。";
  }
  void brokenDisplaySaidOnceAtStartUp() {
    QFETCH(QString, screen);
    QFETCH(QString, port);
    QFETCH(QString, message);
    GuiHarness h;
    SetUp(h, screen, port);
    h.Start();
    QVERIFY2(h.StatusText().startsWith(message + ' '), qPrintable(h.StatusText()));
    QVERIFY(h.FindOrNull<QWidget>("顾客显示窗口") == nullptr);
    QVERIFY(CounterDisplay(h).Pole() == nullptr);
    StockAAndB(h);
    Scan(h, "B");
    PayCash(h, "10");
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
  }

  // The settings group: this till's, saved into config.ini through the till settings right;
  // a pole port that is not there is refused and nothing is stored; saved, the display opens
  // at once.
  void settingsGroup() {
    FakePole pole;
    GuiHarness h;
    SetUp(h, "", "");
    h.Start();
    OpenSettings(h);
    // In the section 设备, marked as this till's own.
    QVERIFY(h.Find<QLabel>("顾客显示设置框范围")->text().startsWith(QStringLiteral("【本机】")));
    auto *screens = h.Find<QComboBox>("顾客显示屏幕");
    QCOMPARE(screens->itemText(0), QStringLiteral("不使用顾客显示窗口"));
    QCOMPARE(screens->currentIndex(), 0);
    QCOMPARE(screens->itemData(1).toString(), ScreenName());
    const QString ini = h.FilePath("config.ini");

    h.Find<QCheckBox>("客显启用")->setChecked(true);
    h.Type("客显端口", "/dev/ttyKASSIMO9");
    h.Click("顾客显示保存");
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：客显端口/dev/ttyKASSIMO9不存在：请检查客显的连线，或在选项页选择客显所接的端口。"));
    QCOMPARE(store::ReadIni(ini, "顾客显示", "客显端口"), QString());
    QCOMPARE(store::ReadIni(ini, "顾客显示", "客显启用"), QStringLiteral("假"));

    h.Type("客显端口", pole.path);
    h.ChooseItem("客显波特率", "9600");
    screens->setCurrentIndex(1);
    h.Click("顾客显示保存");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：顾客显示设置已保存。"));
    QCOMPARE(store::ReadIni(ini, "顾客显示", "副屏"), ScreenName());
    QCOMPARE(store::ReadIni(ini, "顾客显示", "客显启用"), QStringLiteral("真"));
    QCOMPARE(store::ReadIni(ini, "顾客显示", "客显端口"), pole.path);
    QCOMPARE(store::ReadIni(ini, "顾客显示", "客显波特率"), QStringLiteral("9600"));
    QVERIFY(h.Find<QWidget>("顾客显示窗口")->isVisible());
    QTRY_COMPARE(pole.Bytes(), Clear);
    pole.Forget();
    // The test goes to the counter's own open display.
    h.Click("客显测试");
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已向客显（%1）发送测试：应显示 8888.88，“总计”灯亮。").arg(pole.path));
    QTRY_COMPARE(pole.Bytes(), Pole('2', "8888.88"));
    // Switched off again: the window goes.
    screens->setCurrentIndex(0);
    h.Find<QCheckBox>("客显启用")->setChecked(false);
    h.Click("顾客显示保存");
    QVERIFY(h.FindOrNull<QWidget>("顾客显示窗口") == nullptr);
    QVERIFY(CounterDisplay(h).Pole() == nullptr);
  }

  // The test works on a port the counter has not opened, saved or not; a missing port says so.
  void poleTestBeforeSaving() {
    FakePole pole;
    GuiHarness h;
    SetUp(h, "", "");
    h.Start();
    OpenSettings(h);
    h.Type("客显端口", "/dev/ttyKASSIMO9");
    h.Click("客显测试");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：客显端口/dev/ttyKASSIMO9不存在")),
             qPrintable(h.StatusText()));
    h.Type("客显端口", pole.path);
    h.Click("客显测试");
    QTRY_COMPARE(pole.Bytes(), Clear + Pole('2', "8888.88"));
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "顾客显示", "客显端口"), QString());
  }

  // Saving is the till settings right's: a cashier's press says so and stores nothing.
  void savingNeedsTheRight() {
    FakePole pole;
    GuiHarness h;
    SetUp(h, "", "");
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    OpenSettings(h);
    h.Find<QCheckBox>("客显启用")->setChecked(true);
    h.Type("客显端口", pole.path);
    h.Click("顾客显示保存");
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "顾客显示", "客显启用"), QStringLiteral("假"));
    QVERIFY(CounterDisplay(h).Pole() == nullptr);
  }
};

QTEST_MAIN(CustomerDisplayTest)
#include "tst_customer_display.moc"
