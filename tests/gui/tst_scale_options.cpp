/*
 * Starts the application through GuiHarness and checks how the scale settings window treats good
 * and bad input, rights and the serial port. The tests reach the options page with OpenOptions and
 * do their work in a callback that InScaleSettings runs while the dialog is open. FakeScale
 * supplies a port path to type and sends the bytes a scale would send. Snapshots of the database
 * and of config.ini, taken before the dialog opens, show what a refused save left alone.
 * CounterScale::HolderOf shows a port pass between the window's test and the counter.
 */
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "gui_helper.h"
#include "login_gui_helper.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "scale/counter_scale.h"
#include "scale/fake_scale_helper.h"
#include "scale/label_example.h"
#include "scale/label_flags.h"
#include "scale/label_format.h"
#include "scale/scale_frame.h"
#include "scale/scale_label.h"
#include "scale/scale_options_panel.h"
#include "store/ini_file.h"
#include "store/shop_settings.h"

// The options page's groups "条码秤标签" (the shop's) and "计重秤" (this till's), driven like
// the owner does: choose, type, save, test; then read the page, the database and config.ini.
class ScaleOptionsTest : public QObject {
  Q_OBJECT

  static void OpenOptions(GuiHarness &h) {
    // Two tab widgets are involved: the outer one is set directly, the inner one must reach page 8
    // through the button. Checking that here reports a failed navigation at its source instead of
    // as a missing widget later.
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
    h.Click("按钮10");
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 8);
  }
  // "条码秤与计重秤设置…" on the options page, act in its window, then 关闭 (also when act
  // failed, so the test never hangs on the open window).
  static void InScaleSettings(GuiHarness &h, const std::function<void()> &act) {
    // Stays false when no window or a different one comes up, so the check after the click catches
    // an act that never ran.
    bool acted = false;
    h.AnswerWith([&](QWidget *window) {
      acted = window->objectName() == QStringLiteral("条码秤设置窗口");
      // A failed QCOMPARE in act returns from act alone. The closing below still runs, and QtTest
      // has already recorded the failure.
      if (acted) act();
      if (auto *close = window->findChild<QPushButton *>("条码秤设置关闭")) {
        QTest::mouseClick(close, Qt::LeftButton);
      }
      // Fallback for a window without the close button, or one that stayed open after the click.
      if (window->isVisible()) qobject_cast<QDialog *>(window)->reject();
    });
    h.Click("条码秤设置按钮");
    QVERIFY(acted);
    QVERIFY(h.AllAnswered());
  }
  // The FindOrNull calls let a name miss on one widget type and go on to the next; only the last
  // step, for buttons, uses Find. For an editable combo box currentText is the text typed in it.
  static QString Text(GuiHarness &h, const QString &name) {
    if (auto *label = h.FindOrNull<QLabel>(name)) return label->text();
    if (auto *box = h.FindOrNull<QLineEdit>(name)) return box->text();
    if (auto *combo = h.FindOrNull<QComboBox>(name)) return combo->currentText();
    return h.Find<QAbstractButton>(name)->text();
  }
  // What a save or test said: in its window and on the status bar alike.
  static QString Said(GuiHarness &h) {
    // When the two places disagree, the result holds both texts and starts with "window:". It then
    // matches no expected message, and the failure output shows which place was wrong.
    const QString inWindow = Text(h, "条码秤设置提示");
    return inWindow == h.StatusText() ? inWindow : QStringLiteral("window: %1 / status bar: %2").arg(inWindow, h.StatusText());
  }
  static QString ScaleConfig(GuiHarness &h, const QString &key) {
    return store::ReadIni(h.FilePath("config.ini"), scale::CounterScaleSection, key);
  }
  // The raw bytes also reveal a rewritten or reordered file that would read back with the same
  // values. A file that cannot be opened counts as empty.
  static QByteArray ConfigBytes(GuiHarness &h) {
    QFile file(h.FilePath("config.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Leaves baud rate and format as the window shows them, which is why tests that set neither
  // expect 9600 in the messages.
  static void TypeScale(GuiHarness &h, bool on, const QString &port) {
    h.Find<QCheckBox>("计重秤选择框")->setChecked(on);
    h.Type("计重秤端口组合框", port);
  }


 private slots:
  // Only savesNeedTheOwner adds accounts and logs in here, and no test depends on what a password
  // hash costs.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }

  // Chosen at one till, stored for the shop; the window shows it again after a restart.
  void labelSettingsAreTheShops() {
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      QCOMPARE(Text(h, "条码秤标签格式组合框"), scale::NoLabelsCaption);
      QCOMPARE(Text(h, "条码秤标志位编辑框"), QStringLiteral("20-29"));
      QCOMPARE(Text(h, "条码秤标签示例"), scale::NoLabelsExample);
      h.ChooseItem("条码秤标签格式组合框", "13位：标志+PLU+重量（克）");
      // The 13 digits split as 20, 00123, 01235 and 3: flag, PLU, grams and check digit. The
      // weighted sum of the first twelve is 10 + 3 × 9 = 37, so 3 brings it to 40.
      QCOMPARE(Text(h, "条码秤标签示例"),
               QStringLiteral("例：2000123012353（校验位 3）\n标志 20，PLU 00123，重量 1.235 kg"));
      h.Type("条码秤标志位编辑框", "27,21,22,23");
      // The example uses the lowest flag, 21, although 27 was typed first. Its weighted sum is 10
      // + 3 × 10 = 40, which gives check digit 0.
      QCOMPARE(Text(h, "条码秤标签示例"),
               QStringLiteral("例：2100123012350（校验位 0）\n标志 21，PLU 00123，重量 1.235 kg"));
      h.Click("条码秤标签保存");
      QCOMPARE(Said(h), QStringLiteral("提示：条码秤标签设置已保存，各收银台通用：以21-23,27开头的13位条码"
                                       "按条码秤标签读取。"));
      // Saving rewrites the box in its short form: sorted, with the consecutive 21, 22 and 23
      // folded into a range.
      QCOMPARE(Text(h, "条码秤标志位编辑框"), QStringLiteral("21-23,27"));
    });
    // The range is only a way of writing: the flags read back one by one, in ascending order.
    const scale::LabelSettings stored = scale::ReadLabelSettings(h.Db());
    QVERIFY(stored.enabled);
    QCOMPARE(stored.format, scale::LabelFormat::Weight13);
    QCOMPARE(stored.flags, QStringList({"21", "22", "23", "27"}));
    // This machine's config.ini has none of it.
    QCOMPARE(ConfigBytes(h).contains(scale::CounterScaleSection.toUtf8()), false);

    h.Restart();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      QCOMPARE(Text(h, "条码秤标签格式组合框"), QStringLiteral("13位：标志+PLU+重量（克）"));
      QCOMPARE(Text(h, "条码秤标志位编辑框"), QStringLiteral("21-23,27"));
      h.ChooseItem("条码秤标签格式组合框", scale::NoLabelsCaption);
      QCOMPARE(Text(h, "条码秤标签示例"), scale::NoLabelsExample);
      h.Click("条码秤标签保存");
      QCOMPARE(Said(h), QStringLiteral("提示：条码秤标签设置已保存，各收银台通用：不读条码秤标签。"));
    });
    QVERIFY(!scale::ReadLabelSettings(h.Db()).enabled);
    // Switching labels off keeps the flags, so the shop's list is not lost with the format.
    QCOMPARE(scale::ReadLabelSettings(h.Db()).flags, QStringList({"21", "22", "23", "27"}));
  }

  void badFlagsStoreNothing_data() {
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "错误：请填写条码秤标签的标志位（两位数字），例如 20-29 或 20,21,27。";
    QTest::newRow("one digit") << "2"
                               << "错误：标志位“2”不对：每个标志位是两位数字，几个标志位用逗号分开，"
                                  "连续的可以写成范围，例如 20-29 或 20,21,27。";
    QTest::newRow("backwards") << "29-20"
                               << "错误：标志位范围“29-20”前大后小，请写成小的在前，例如 20-29。";
    // One good flag does not rescue the entry: 20 is allowed, 69 is not, and the whole list is
    // refused.
    QTest::newRow("an ordinary prefix")
        << "20,69"
        << "错误：标志位69是普通商品条码的开头，不能用作条码秤标签的标志位；标志位应在20到29之间（或02、04）。";
  }
  void badFlagsStoreNothing() {
    QFETCH(QString, flags);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    const QStringList before = login_gui::Everything(h);
    InScaleSettings(h, [&] {
      h.ChooseItem("条码秤标签格式组合框", "13位：标志+PLU+金额（分）");
      // The hint shown while typing is the save's message without its three-character prefix
      // “错误：”, hence mid(3) below.
      h.Type("条码秤标志位编辑框", flags);
      // While typing, the example's place says what is still wrong.
      QCOMPARE(Text(h, "条码秤标签示例"), message.mid(3));
      h.Click("条码秤标签保存");
      QCOMPARE(Said(h), message);
      // The refused text stays in the box, so it can be corrected instead of typed again.
      QCOMPARE(Text(h, "条码秤标志位编辑框"), flags);
      QCOMPARE(login_gui::Everything(h), before);
      // Enter in the box saves alike.
      h.PressEnter("条码秤标志位编辑框");
      QCOMPARE(Said(h), message);
    });
    // Compared again after the dialog has closed, because closing must not store the refused input
    // either.
    QCOMPARE(login_gui::Everything(h), before);
    QVERIFY(!store::ReadShopSetting(h.Db(), "计重/标签格式").has_value());
  }

  // Both saves are the owner's: a cashier's press says so and changes nothing anywhere.
  void savesNeedTheOwner_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("work");
    QTest::newRow("cashier, labels") << "anna" << "labels";
    QTest::newRow("cashier, scale") << "anna" << "scale";
    QTest::newRow("owner, labels") << "boss" << "labels";
    QTest::newRow("owner, scale") << "boss" << "scale";
  }
  void savesNeedTheOwner() {
    QFETCH(QString, who);
    QFETCH(QString, work);
    // Declared before the harness and so destroyed after it: the port outlives the application
    // that may be reading it.
    FakeScale device;
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, who, who + "1234");
    // Makes sure the login worked, so that a refused login cannot pass for a refused save.
    QCOMPARE(login_gui::Page(h), 0);
    OpenOptions(h);
    // Taken after the accounts are added and the login is done, so whatever those write is already
    // part of the snapshots.
    const QStringList before = login_gui::Everything(h);
    const QByteArray config = ConfigBytes(h);
    InScaleSettings(h, [&] {
      // Cashier and owner enter the same valid input. As the owner's save succeeds, the cashier's
      // refusal can only come from the missing right.
      if (work == "labels") {
        h.ChooseItem("条码秤标签格式组合框", "13位：标志+PLU+金额（分）");
        h.Type("条码秤标志位编辑框", "20");
        h.Click("条码秤标签保存");
      } else {
        TypeScale(h, true, device.path);
        h.Click("计重秤保存");
      }
      if (who == "anna") {
        QCOMPARE(Said(h), operators::NoRightMessage);
      } else {
        QVERIFY2(Said(h).startsWith(QStringLiteral("提示：")), qPrintable(Said(h)));
      }
    });
    if (who == "anna") {
      QCOMPARE(login_gui::Everything(h), before);
      QCOMPARE(ConfigBytes(h), config);
    } else if (work == "labels") {
      QVERIFY(scale::ReadLabelSettings(h.Db()).enabled);
    } else {
      QCOMPARE(ScaleConfig(h, "启用"), QStringLiteral("真"));
    }
  }

  // This till's scale goes into its own config.ini, not the shop's database.
  void counterScaleSettingsAreThisTills() {
    FakeScale device;
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    const QStringList before = login_gui::Everything(h);
    // The spy has to exist before the save, since it counts only signals sent after it was
    // attached.
    QSignalSpy saved(h.Window().Panels().scaleOptions.get(),
                     &scale::ScaleOptionsPanel::CounterScaleSettingsSaved);
    InScaleSettings(h, [&] {
      QVERIFY(!h.Find<QCheckBox>("计重秤选择框")->isChecked());
      QCOMPARE(Text(h, "计重秤波特率组合框"), QStringLiteral("9600"));
      QCOMPARE(Text(h, "计重秤格式组合框"),
               scale::FrameFormatCaption(scale::FrameFormat::StatusAndWeight));
      TypeScale(h, true, device.path);
      h.ChooseItem("计重秤波特率组合框", "19200");
      h.ChooseItem("计重秤格式组合框", scale::FrameFormatCaption(scale::FrameFormat::WeightOnly));
      h.Click("计重秤保存");
      QCOMPARE(Said(h), QStringLiteral("提示：计重秤设置已保存（本机设置）：%1，19200波特。").arg(device.path));
      // The counter reads the scale from now on.
      QVERIFY(scale::CounterScale::HolderOf(device.path) != nullptr);
    });
    QCOMPARE(saved.count(), 1);
    // The file holds words, not numbers or captions from the code: 真 or 假 for the check box and a
    // name for the format.
    QCOMPARE(ScaleConfig(h, "启用"), QStringLiteral("真"));
    QCOMPARE(ScaleConfig(h, "端口"), device.path);
    QCOMPARE(ScaleConfig(h, "波特率"), QStringLiteral("19200"));
    QCOMPARE(ScaleConfig(h, "格式"), QStringLiteral("只有重量"));
    QCOMPARE(login_gui::Everything(h), before);

    h.Restart();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      QVERIFY(h.Find<QCheckBox>("计重秤选择框")->isChecked());
      QCOMPARE(Text(h, "计重秤端口组合框"), device.path);
      QCOMPARE(Text(h, "计重秤波特率组合框"), QStringLiteral("19200"));
      QCOMPARE(Text(h, "计重秤格式组合框"), scale::FrameFormatCaption(scale::FrameFormat::WeightOnly));
      // Switched off, the port may be gone; a bare device name means the one under /dev.
      TypeScale(h, false, "ttyKASSIMO9");
      h.Click("计重秤保存");
      QCOMPARE(Said(h), QStringLiteral("提示：计重秤设置已保存（本机设置）：本机不用计重秤。"));
    });
    // With the box checked this same port is refused, as the "not there" row below shows; switched
    // off, it is stored without having to exist.
    QCOMPARE(ScaleConfig(h, "启用"), QStringLiteral("假"));
    QCOMPARE(ScaleConfig(h, "端口"), QStringLiteral("/dev/ttyKASSIMO9"));
  }

  void scalePortsThatWouldNotOpenStoreNothing_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");  // %1: the fake scale's port
    QTest::newRow("no port") << true << ""
                             << "错误：请先选择或填写计重秤所接的串口（如 /dev/ttyUSB0）。";
    QTest::newRow("not there")
        << true << "/dev/ttyKASSIMO9"
        << "错误：计重秤端口/dev/ttyKASSIMO9不存在：请检查秤的连线，或在选项页选择秤所接的端口。"
           "计重秤设置未保存。";
    // The path begins with /dev/ but leads to /etc/passwd, so looking at the prefix alone would
    // accept it.
    QTest::newRow("outside /dev")
        << true << "/dev/../etc/passwd"
        << "错误：计重秤端口“/dev/../etc/passwd”无效：请选择或填写串口设备，如 ttyUSB0 或 /dev/ttyUSB0。";
    // Being switched off waives the check that the port exists, not the one that it lies under
    // /dev.
    QTest::newRow("off, outside /dev")
        << false << "../etc/passwd"
        << "错误：计重秤端口“../etc/passwd”无效：请选择或填写串口设备，如 ttyUSB0 或 /dev/ttyUSB0。";
    // Gives only the beginning of the message; the test compares the start and the closing “。”,
    // leaving the reason in between open.
    QTest::newRow("not a serial device")
        << true << "/dev/null" << "错误：计重秤端口/dev/null打不开";
    QTest::newRow("busy")
        << true << "busy"
        << "错误：计重秤端口%1正被其他程序占用：请先关闭占用它的程序（如秤的设置软件）再试。计重秤设置未保存。";
  }
  void scalePortsThatWouldNotOpenStoreNothing() {
    QFETCH(bool, on);
    QFETCH(QString, port);
    QFETCH(QString, message);
    FakeScale device;
    QSerialPort otherProgram;  // not this program's scale: a port held by anyone else
    // "busy" is a marker in the table: the fake scale's path is known only at run time, so it is
    // filled in here and, through %1, in the message.
    if (port == QLatin1String("busy")) {
      port = device.path;
      otherProgram.setPortName(device.path);
      QVERIFY(otherProgram.open(QIODevice::ReadOnly));
    }
    if (message.contains(QLatin1String("%1"))) message = message.arg(device.path);
    GuiHarness h;
    h.Start();
    QVERIFY(store::WriteIni(h.FilePath("config.ini"), scale::CounterScaleSection, "端口", "/dev/ttyS0"));
    // The port written above gives the file known content, so equal bytes afterwards mean the
    // earlier setting survived the refused save.
    const QByteArray config = ConfigBytes(h);
    OpenOptions(h);
    QSignalSpy saved(h.Window().Panels().scaleOptions.get(),
                     &scale::ScaleOptionsPanel::CounterScaleSettingsSaved);
    InScaleSettings(h, [&] {
      TypeScale(h, on, port);
      h.Click("计重秤保存");
      QVERIFY2(Said(h).startsWith(message) && Said(h).endsWith(QStringLiteral("。")), qPrintable(Said(h)));
    });
    QCOMPARE(ConfigBytes(h), config);
    QCOMPARE(saved.count(), 0);
  }

  // 测试 opens the port as the window shows it, saved or not, and shows each reading; pressed
  // again it lets the port go. Nothing is stored.
  void scaleTestShowsTheLiveWeight() {
    FakeScale device;
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      TypeScale(h, false, device.path);
      h.Click("计重秤测试");
      QCOMPARE(Said(h), QStringLiteral("提示：正在测试计重秤（%1，9600波特）：把商品放上秤，看读数；"
                                       "再点“停止测试”结束。")
                            .arg(device.path));
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("停止测试"));
      QCOMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：等待读数…"));
      device.Send("ST,GS,+0001.235kg\r\n");
      // The bytes arrive through the event loop, so the label changes some time after Send.
      // QTRY_COMPARE keeps processing events until the text matches or its time runs out.
      QTRY_COMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：1.235 kg 稳定"));
      device.Send("US,GS,+0000.500kg\r\n");
      QTRY_COMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：不稳定"));
      // An unreadable line must not end the test or spoil the next one: the frame after it is
      // still read, as -0.120 kg.
      device.Send("\xff\xfe noise\r\nST,GS,-0000.120kg\r\n");
      QTRY_COMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：-0.120 kg 负数，请归零"));
      h.Click("计重秤测试");
      QCOMPARE(Said(h), QStringLiteral("提示：计重秤测试已结束。"));
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("测试"));
      QCOMPARE(scale::CounterScale::HolderOf(device.path), nullptr);
    });
    QCOMPARE(ConfigBytes(h).contains(scale::CounterScaleSection.toUtf8()), false);
  }

  void scaleTestSaysWhenThePortGoes() {
    // Held by pointer so that the device can vanish in mid-test; its path is copied first because
    // the messages still need it.
    auto device = std::make_unique<FakeScale>();
    const QString path = device->path;
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      TypeScale(h, true, path);
      h.Click("计重秤测试");
      device->Send("ST,GS,+0002.000kg\r\n");
      // Waiting for a reading first proves the connection was live, so the next text comes from
      // losing it and not from a failed opening.
      QTRY_COMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：2.000 kg 稳定"));
      device.reset();
      QTRY_COMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：连接断开"));
      QVERIFY2(Said(h).startsWith(QStringLiteral("错误：计重秤（%1）的连接断开了").arg(path)),
               qPrintable(Said(h)));
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("测试"));
    });
  }

  void scaleTestOfAPortThatDoesNotOpen() {
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      TypeScale(h, true, "ttyKASSIMO9");
      h.Click("计重秤测试");
      // The same reason as when saving, but without the closing “计重秤设置未保存。”, since a test has
      // nothing to store.
      QCOMPARE(Said(h), QStringLiteral("错误：计重秤端口/dev/ttyKASSIMO9不存在：请检查秤的连线，或在选项页"
                                       "选择秤所接的端口。"));
      QCOMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：端口打不开"));
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("测试"));
    });
  }

  // The test ends with the window: the counter gets its port back.
  void closingTheWindowEndsTheTest() {
    FakeScale device;
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      TypeScale(h, true, device.path);
      h.Click("计重秤测试");
      QVERIFY(scale::CounterScale::HolderOf(device.path) != nullptr);
    });
    // Nothing was saved, so the counter has no claim to the port, and null means the test let it
    // go.
    QCOMPARE(scale::CounterScale::HolderOf(device.path), nullptr);
  }

  // This till's scale set up before the start: the counter opens it.
  static void CounterWithScale(GuiHarness &h, const FakeScale &device) {
    // The settings must be in the file before Start, because the counter is expected to hold the
    // port as soon as the program is up.
    const QString ini = h.FilePath("config.ini");
    QVERIFY(store::WriteIni(ini, scale::CounterScaleSection, "启用", "真"));
    QVERIFY(store::WriteIni(ini, scale::CounterScaleSection, "端口", device.path));
    h.Start();
    QVERIFY(scale::CounterScale::HolderOf(device.path) != nullptr);
  }

  // The counter reads the port already: the test shows its readings instead of calling the
  // port busy, and leaves the port to it; saving does not call it busy either.
  void testShowsTheCountersScale() {
    FakeScale device;
    GuiHarness h;
    CounterWithScale(h, device);
    // Kept to compare identity: the same object must still hold the port after the test, not a new
    // one that reopened it.
    scale::CounterScale *counter = scale::CounterScale::HolderOf(device.path);
    OpenOptions(h);
    InScaleSettings(h, [&] {
      QVERIFY(h.Find<QCheckBox>("计重秤选择框")->isChecked());
      h.Click("计重秤测试");
      QCOMPARE(Said(h), QStringLiteral("提示：计重秤端口%1正由收银台读取，显示的是它的读数；"
                                       "再点“停止测试”结束。")
                            .arg(device.path));
      device.Send("ST,GS,+0000.750kg\r\n");
      QTRY_COMPARE(Text(h, "计重秤读数"), QStringLiteral("秤：0.750 kg 稳定"));
      h.Click("计重秤测试");
      QCOMPARE(scale::CounterScale::HolderOf(device.path), counter);
      QVERIFY(counter->IsOpen());
      // Saved while the counter reads: the counter opens it again with what was saved.
      h.ChooseItem("计重秤波特率组合框", "4800");
      // Starts the test a second time, so that the save has to end it; the button's caption below
      // shows that it did.
      h.Click("计重秤测试");
      h.Click("计重秤保存");
      QCOMPARE(Said(h), QStringLiteral("提示：计重秤设置已保存（本机设置）：%1，4800波特。").arg(device.path));
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("测试"));
    });
    // Only checked for being held: the save makes the counter open the port again, so the earlier
    // pointer is not compared.
    QVERIFY(scale::CounterScale::HolderOf(device.path) != nullptr);
    QCOMPARE(ScaleConfig(h, "波特率"), QStringLiteral("4800"));
  }

  // Saving while this window's own test reads the port hands the port to the counter.
  void savingDuringATestHandsThePortToTheCounter() {
    FakeScale device;
    GuiHarness h;
    h.Start();
    OpenOptions(h);
    InScaleSettings(h, [&] {
      TypeScale(h, true, device.path);
      h.Click("计重秤测试");
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("停止测试"));
      h.Click("计重秤保存");
      QCOMPARE(Said(h), QStringLiteral("提示：计重秤设置已保存（本机设置）：%1，9600波特。").arg(device.path));
      QCOMPARE(Text(h, "计重秤测试"), QStringLiteral("测试"));
    });
    // Unlike in closingTheWindowEndsTheTest, the port is still held after the dialog has closed,
    // so the holder is no longer the window's test.
    QVERIFY(scale::CounterScale::HolderOf(device.path) != nullptr);
  }
};

// Creates the application object and runs the private slots, once per row where a slot has a
// matching _data function. The .moc include is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(ScaleOptionsTest)
#include "tst_scale_options.moc"
