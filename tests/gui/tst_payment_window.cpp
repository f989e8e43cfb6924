#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QtTest>

#include "fresh_database_helper.h"
#include "members/member_lookup.h"
#include "members/member_registration.h"
#include "members/stored_value.h"
#include "payments/cash_up_dialog.h"
#include "receipts/escpos.h"
#include "receipts/fake_printer_helper.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"

using namespace sales_gui;

namespace {

// The till with the payment window on, and receipts to address when one is given.
void TurnOn(GuiHarness &h, const QString &printer = QString()) {
  const QString ini = h.FilePath("config.ini");
  store::WriteIni(ini, "选项", "结算时收款找零", "真");
  if (printer.isEmpty()) return;
  store::WriteIni(ini, "选项", "打印小票", "真");
  store::WriteIni(ini, "选项", "小票打印机", printer);
  store::WriteIni(ini, "选项", "小票店名", "便民超市");
}

// Goods A at 2.50 and B at 10 in stock: three A and one B make 17.5.
void SellAAndB(GuiHarness &h) {
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "10"}, {"数量", "10"}});
  for (int i = 0; i < 3; ++i) Scan(h, "A");
  Scan(h, "B");
}

template <class T>
T *In(QWidget *window, const QString &name) {
  T *control = window->findChild<T *>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

QString Text(QWidget *window, const QString &name) { return In<QLabel>(window, name)->text(); }

// 实收 typed as a cashier types it: the preset is selected, the digits replace it.
void TypeReceived(QWidget *window, const QString &digits) {
  auto *box = In<QLineEdit>(window, "实收框");
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, digits);
}

void PressEnter(QWidget *window) {
  QTest::keyClick(In<QLineEdit>(window, "实收框"), Qt::Key_Return);
}

void ChooseWay(QWidget *window, const QString &way) {
  auto *box = In<QComboBox>(window, "收款方式");
  box->setCurrentIndex(box->findText(way));
}

// The PIN box opens from inside the payment window, while the harness is busy answering
// that window: it gets its own watcher.
void AnswerPinWhenAsked(const QString &pin) {
  auto *watch = new QTimer;
  watch->setInterval(5);
  QObject::connect(watch, &QTimer::timeout, [watch, pin] {
    auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
    if (ask == nullptr || ask->objectName() != QStringLiteral("支付密码输入")) return;
    watch->stop();
    watch->deleteLater();
    ask->setTextValue(pin);
    ask->accept();
  });
  watch->start();
}

store::Rows Payments(GuiHarness &h) { return sales_fixture::All(h.Db(), "2019收款"); }

}  // namespace

class PaymentWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // Cash short is refused in the window; enough cash gives the change, shown as typed.
  void cashWithChange() {
    GuiHarness h;
    TurnOn(h);
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) {
      QCOMPARE(w->objectName(), QStringLiteral("收款窗口"));
      QCOMPARE(Text(w, "应收标签"), QStringLiteral("17.5 元"));
      QCOMPARE(In<QLineEdit>(w, "实收框")->text(), QStringLiteral("17.5"));
      QCOMPARE(In<QComboBox>(w, "收款方式")->currentText(), QStringLiteral("现金"));
      QCOMPARE(In<QComboBox>(w, "收款方式")->count(), 4);  // no 会员储值 without a member
      TypeReceived(w, "10");
      PressEnter(w);
      QCOMPARE(Text(w, "收款提示"), QStringLiteral("错误：现金实收10元，少于应收17.5元。"));
      QVERIFY(w->isVisible());
      TypeReceived(w, "20");
      QCOMPARE(Text(w, "找零标签"), QStringLiteral("2.5 元"));
      PressEnter(w);
    });
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！找零2.5元。"));
    QCOMPARE(Payments(h), store::Rows({{"20190105090001", "现金", "17.5", "20", "2.5",
                                        "2019年1月5日9时40分7秒", "", "0"}}));
    QCOMPARE(Lines(h), 0);
  }

  // Part 微信, the rest cash from the quick 50: one record per way.
  void splitPayment() {
    GuiHarness h;
    TurnOn(h);
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) {
      ChooseWay(w, "微信");
      TypeReceived(w, "10");
      QTest::mouseClick(In<QPushButton>(w, "部分收款按钮"), Qt::LeftButton);
      QCOMPARE(Text(w, "未收标签"), QStringLiteral("未收：7.5 元"));
      QCOMPARE(Text(w, "已收明细"), QStringLiteral("已收：微信 10"));
      QCOMPARE(In<QLineEdit>(w, "实收框")->text(), QStringLiteral("7.5"));
      // 微信 must now take exactly what is open.
      TypeReceived(w, "8");
      PressEnter(w);
      QCOMPARE(Text(w, "收款提示"), QStringLiteral("错误：微信应收7.5元，实收须正好等于应收。"));
      ChooseWay(w, "现金");
      QTest::mouseClick(In<QPushButton>(w, "快捷50按钮"), Qt::LeftButton);
      QCOMPARE(Text(w, "找零标签"), QStringLiteral("42.5 元"));
      PressEnter(w);
    });
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(Payments(h),
             store::Rows({{"20190105090001", "微信", "10", "10", "0", "2019年1月5日9时40分7秒", "",
                           "0"},
                          {"20190105090001", "现金", "7.5", "50", "42.5",
                           "2019年1月5日9时40分7秒", "", ""}}));
  }

  // Bad 实收: a clear error in the window; Esc then goes back to the sale, nothing stored.
  void badReceivedStoresNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << "" << "错误：金额“”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("letters") << "abc" << "错误：金额“abc”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("negative") << "-20" << "错误：金额“-20”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("1e9") << "1e9" << "错误：金额“1e9”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("beyond cents") << "20.001" << "错误：金额“20.001”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("too large") << "9999999" << "错误：金额不能超过1000000元。";
  }
  void badReceivedStoresNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    GuiHarness h;
    TurnOn(h);
    h.Start();
    SellAAndB(h);
    h.AnswerWith([typed, error](QWidget *w) {
      auto *box = In<QLineEdit>(w, "实收框");
      box->clear();
      QTest::keyClicks(box, typed);
      PressEnter(w);
      QCOMPARE(Text(w, "收款提示"), error);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
    QVERIFY(Payments(h).isEmpty());
    QCOMPARE(Lines(h), 2);
  }

  // 会员储值 with the member's PIN pays part; the balance takes that part only.
  void storedValueWithPin() {
    GuiHarness h;
    TurnOn(h);
    h.Start();
    QCOMPARE(members::AddMember(h.Db(), {"S1", "王芳", "", "", "", "普通会员", "135790"}, SaleMoment),
             QString());
    QCOMPARE(members::TopUp(h.Db(), {"S1", "10", "现金", "", SaleMoment}), QString());
    h.Click("单选框10");
    h.Type("会员卡号框", "S1");
    h.PressEnter("会员卡号框");
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) {
      ChooseWay(w, "会员储值");
      TypeReceived(w, "12");
      QTest::mouseClick(In<QPushButton>(w, "部分收款按钮"), Qt::LeftButton);
      QCOMPARE(Text(w, "收款提示"), QStringLiteral("错误：储值余额不足：会员卡余额10元，本单12元。"));
      TypeReceived(w, "10");
      AnswerPinWhenAsked("135791");  // a wrong PIN first
      QTest::mouseClick(In<QPushButton>(w, "部分收款按钮"), Qt::LeftButton);
      QCOMPARE(Text(w, "收款提示"),
               QStringLiteral("错误：支付密码不正确，再输错4次该卡储值支付将锁定15分钟。"));
      QVERIFY(w->findChild<QCheckBox *>("出示会员卡") == nullptr);  // the PIN is the proof
      TypeReceived(w, "10");
      AnswerPinWhenAsked("135790");
      QTest::mouseClick(In<QPushButton>(w, "部分收款按钮"), Qt::LeftButton);
      QCOMPARE(Text(w, "未收标签"), QStringLiteral("未收：7.5 元"));
      ChooseWay(w, "现金");
      PressEnter(w);
    });
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(sales_fixture::Column(h.Db(), "2019收款", "方式"), QStringList({"会员储值", "现金"}));
    const std::optional<members::Member> m = members::MemberByCard(h.Db(), "S1");
    QCOMPARE(m->balance, QStringLiteral("0"));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019会员流水", "金额"), QStringList({"10", "10"}));
  }

  // A card without a PIN: 会员储值 is refused until the cashier ticks that the card itself
  // was shown; the tick is recorded with the sale.
  void storedValueWithoutPinNeedsTheCardShown() {
    GuiHarness h;
    TurnOn(h);
    h.Start();
    QCOMPARE(members::AddMember(h.Db(), {"S1", "王芳", "13800000001", "", "", "普通会员", ""}, SaleMoment),
             QString());
    QCOMPARE(members::TopUp(h.Db(), {"S1", "50", "现金", "", SaleMoment}), QString());
    h.Click("单选框10");
    h.Type("会员卡号框", "13800000001");  // found by the telephone number
    h.PressEnter("会员卡号框");
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) {
      auto *tick = In<QCheckBox>(w, "出示会员卡");
      QCOMPARE(tick->text(), QStringLiteral("已出示会员卡"));
      QVERIFY(!tick->isChecked());
      ChooseWay(w, "会员储值");
      PressEnter(w);
      QCOMPARE(Text(w, "收款提示"),
               QStringLiteral("错误：会员卡S1没有支付密码：须顾客出示会员卡，勾选“已出示会员卡”后才能用储值支付。"));
      QVERIFY(w->isVisible());
      tick->setChecked(true);
      PressEnter(w);
    });
    h.Click("按钮2");
    QVERIFY(h.AllAnswered());
    QCOMPARE(sales_fixture::Column(h.Db(), "2019收款", "方式"), QStringList({"会员储值"}));
    QCOMPARE(members::MemberByCard(h.Db(), "S1")->balance, QStringLiteral("32.5"));
    const store::Rows records = h.Db().Query(
        "SELECT \"事项\", \"单号\" FROM \"操作记录\" WHERE \"事项\" = '出示会员卡' ORDER BY rowid");
    QCOMPARE(records, store::Rows({{"出示会员卡", "20190105090001"}}));
  }

  // A healthy printer gets the receipt after the sale is stored: text, drawer kick and cut.
  void receiptIsPrinted() {
    FakePrinter printer(FakePrinter::Mode::Answer);
    GuiHarness h;
    TurnOn(h, printer.Address());
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) {
      TypeReceived(w, "20");
      PressEnter(w);
    });
    h.Click("按钮2");
    QTRY_VERIFY_WITH_TIMEOUT(printer.Bytes().endsWith(receipts::PrinterStatusRequest), 10000);
    const QStringList lines = printer.TextLines();
    QVERIFY(lines.contains(QStringLiteral("            便民超市")));
    QVERIFY(lines.contains(QStringLiteral("单号：20190105090001")));
    QVERIFY(lines.contains(QStringLiteral("找零：                       2.5")));
    QVERIFY(printer.Bytes().contains(receipts::DrawerKick + QByteArray("\x1b\x64\x04", 3) +
                                     receipts::PaperCut));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！找零2.5元。"));
  }

  // A printer that fails never loses or holds up the sale: stored first, the status bar says
  // the receipt failed, within the bounded wait.
  void failingPrinterKeepsTheSale_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("replies");  // 小票打印机应答; empty: as set by default
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << -1 << "" << "无法连接打印机";
    // Set to answer, a printer that does not has failed.
    QTest::newRow("never answers") << int(FakePrinter::Mode::Silent) << "应答" << "没有应答";
    QTest::newRow("closes mid-receipt") << int(FakePrinter::Mode::CloseMidReceipt) << ""
                                        << "连接中断";
    QTest::newRow("out of paper") << int(FakePrinter::Mode::OutOfPaper) << "" << "缺纸";
  }
  void failingPrinterKeepsTheSale() {
    QFETCH(int, mode);
    QFETCH(QString, replies);
    QFETCH(QString, reason);
    std::unique_ptr<FakePrinter> printer;
    quint16 port = 0;
    if (mode < 0) {
      FakePrinter gone(FakePrinter::Mode::Answer);
      port = gone.Port();
    } else {
      printer = std::make_unique<FakePrinter>(static_cast<FakePrinter::Mode>(mode));
      port = printer->Port();
    }
    GuiHarness h;
    TurnOn(h, QStringLiteral("127.0.0.1:%1").arg(port));
    if (!replies.isEmpty()) store::WriteIni(h.FilePath("config.ini"), "选项", "小票打印机应答", replies);
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) { PressEnter(w); });
    QElapsedTimer clock;
    clock.start();
    h.Click("按钮2");
    // Stored at once, before the printer had its say.
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(h.Db().RecordCount("2019收款"), 1);
    QCOMPARE(Lines(h), 0);
    QTRY_VERIFY_WITH_TIMEOUT(h.StatusText().startsWith(QStringLiteral("错误：本单已保存，但小票打印失败：")),
                             15000);
    QVERIFY2(h.StatusText().contains(reason), qPrintable(h.StatusText()));
    QVERIFY(h.StatusText().endsWith(QStringLiteral("可在单据查询中右键“重打小票”。")));
    QVERIFY(clock.elapsed() < 15000);
  }

  // A printer address that does not parse: the sale is stored, the status bar says why.
  void unparsablePrinterAddress() {
    GuiHarness h;
    TurnOn(h, "打印机");
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) { PressEnter(w); });
    h.Click("按钮2");
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：本单已保存，但小票打印失败：打印机地址“打印机”无效：请填写设备（如 "
                            "/dev/usb/lp0）或 网络地址:端口（如 192.168.1.50:9100）。。可在单据查询中右键“重打小票”。"));
  }

  // "重打小票" on the sales listing prints the stored sale again, marked, without the drawer.
  void reprintFromTheListing() {
    FakePrinter printer(FakePrinter::Mode::Answer);
    GuiHarness h;
    TurnOn(h);
    store::WriteIni(h.FilePath("config.ini"), "选项", "小票打印机", printer.Address());
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) { PressEnter(w); });
    h.Click("按钮2");
    QCOMPARE(printer.Connections(), 0);  // receipts are off: nothing printed at checkout
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("按钮8");
    h.Find<QCalendarWidget>("月历2")->setSelectedDate(SaleMoment.date());
    h.Click("按钮24");
    h.ChooseMenuItem("重打小票");
    ui::ListView *list = h.Find<ui::ListView>("超级列表框9");
    list->setCurrentIndex(list->Model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualRect(list->Model()->index(0, 0)).center());
    QVERIFY(h.AllAnswered());
    QTRY_VERIFY_WITH_TIMEOUT(printer.Bytes().endsWith(receipts::PrinterStatusRequest), 10000);
    QVERIFY(printer.TextLines().contains(QStringLiteral("        销售小票（重打）")));
    QVERIFY(!printer.Bytes().contains(receipts::DrawerKick));
    QTRY_COMPARE(h.StatusText(), QStringLiteral("提示：重打小票已打印。"));
  }

  // "日结": the day's figures in the window, exported whole, printed on the receipt printer.
  void cashUpWindow() {
    FakePrinter printer(FakePrinter::Mode::Answer);
    GuiHarness h;
    TurnOn(h);
    store::WriteIni(h.FilePath("config.ini"), "选项", "小票打印机", printer.Address());
    h.Start();
    SellAAndB(h);
    h.AnswerWith([](QWidget *w) {
      TypeReceived(w, "20");
      PressEnter(w);
    });
    h.Click("按钮2");
    QTemporaryDir dir;
    const QString csv = dir.filePath("日结.csv");
    const QString config = h.FilePath("config.ini");
    QFile configFile(config);
    const QByteArray configBefore = configFile.open(QIODevice::ReadOnly) ? configFile.readAll() : "";
    configFile.close();
    h.AnswerWith([csv, config](QWidget *w) {
      QCOMPARE(w->objectName(), QStringLiteral("日结窗口"));
      // The till's own settings are never what the cash-up is written over.
      QVERIFY(!qobject_cast<payments::CashUpDialog *>(w)->ExportFigures(config));
      QVERIFY2(In<QLabel>(w, "日结提示")->text().startsWith(QStringLiteral("错误：")),
               qPrintable(In<QLabel>(w, "日结提示")->text()));
      QCOMPARE(In<QComboBox>(w, "日结操作员")->currentText(), QStringLiteral("全部"));
      ui::ListView *list = In<ui::ListView>(w, "日结列表");
      QStringList shown;
      for (int r = 0; r < list->Model()->rowCount(); ++r) {
        shown.append(list->Model()->Cell(r, 0) + "=" + list->Model()->Cell(r, 1));
      }
      QVERIFY2(shown.contains("销售笔数=1"), qPrintable(shown.join('|')));
      QVERIFY(shown.contains("现金=17.5（1笔）"));
      QVERIFY(shown.contains("应有现金=17.5"));
      QVERIFY(qobject_cast<payments::CashUpDialog *>(w)->ExportFigures(csv));
      QTest::mouseClick(In<QPushButton>(w, "日结打印按钮"), Qt::LeftButton);
      QTest::mouseClick(In<QPushButton>(w, "日结关闭按钮"), Qt::LeftButton);
    });
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("日结按钮");
    QVERIFY(h.AllAnswered());
    QVERIFY(QFile::exists(csv));
    QVERIFY(configFile.open(QIODevice::ReadOnly));
    QCOMPARE(configFile.readAll(), configBefore);
    QTRY_VERIFY_WITH_TIMEOUT(printer.TextLines().contains(QStringLiteral("             日结单")),
                             10000);
    QVERIFY(printer.TextLines().contains(QStringLiteral("应有现金：                  17.5")));
  }

  // The settings window: a printer address that does not parse is refused and nothing is
  // stored; a good one is stored with the options, and the preview shows a picture.
  void printerSettings() {
    GuiHarness h;
    h.Start();
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
    h.Click("按钮10");
    const QString ini = h.FilePath("config.ini");
    h.AnswerWith([ini](QWidget *w) {
      QCOMPARE(w->objectName(), QStringLiteral("小票设置窗口"));
      QVERIFY(!In<QLabel>(w, "小票预览")->pixmap().isNull());
      In<QCheckBox>(w, "收款找零选择框")->setChecked(true);
      In<QCheckBox>(w, "打印小票选择框")->setChecked(true);
      In<QLineEdit>(w, "打印机地址框")->setText("/etc/passwd");
      QTest::mouseClick(In<QPushButton>(w, "小票设置保存"), Qt::LeftButton);
      QVERIFY(Text(w, "小票设置提示").startsWith(QStringLiteral("错误：打印机地址“/etc/passwd”无效")));
      QCOMPARE(store::ReadIni(ini, "选项", "打印小票"), QString());
      QCOMPARE(store::ReadIni(ini, "选项", "结算时收款找零"), QString());
      In<QLineEdit>(w, "打印机地址框")->setText("192.168.1.50:9100");
      In<QComboBox>(w, "小票纸宽")->setCurrentIndex(1);
      In<QLineEdit>(w, "小票店名框")->setText("便民超市");
      QTest::mouseClick(In<QPushButton>(w, "小票设置保存"), Qt::LeftButton);
      QCOMPARE(Text(w, "小票设置提示"), QStringLiteral("提示：收款与小票设置已保存。"));
      QTest::mouseClick(In<QPushButton>(w, "小票设置关闭"), Qt::LeftButton);
    });
    h.Click("小票设置按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(store::ReadIni(ini, "选项", "打印小票"), QStringLiteral("真"));
    QCOMPARE(store::ReadIni(ini, "选项", "结算时收款找零"), QStringLiteral("真"));
    QCOMPARE(store::ReadIni(ini, "选项", "小票打印机"), QStringLiteral("192.168.1.50:9100"));
    QCOMPARE(store::ReadIni(ini, "选项", "小票纸宽"), QStringLiteral("80"));
    QCOMPARE(store::ReadIni(ini, "选项", "小票店名"), QStringLiteral("便民超市"));
  }
};

QTEST_MAIN(PaymentWindowTest)
#include "tst_payment_window.moc"
