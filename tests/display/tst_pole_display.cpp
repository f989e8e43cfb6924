/*
 * Tests the customer pole display from the command bytes up to the settings that open it. Pure
 * functions turn cents into digits and commands; the display object sends these through a serial
 * port, which a pseudo-terminal stands in for, so the tests can read what arrived or cut the
 * connection. Writing and the report of a lost port may need the event loop, so results are
 * awaited rather than compared once. Settings are tested against a temporary run directory with
 * its own config.ini.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "display/display_settings.h"
#include "display/pole_commands.h"
#include "display/pole_display.h"
#include "fake_pole_helper.h"
#include "store/database.h"
#include "store/ini_file.h"

using namespace display;

namespace {

const QByteArray Esc("\x1b", 1);

// A till's run directory: config.ini beside its shop file.
struct Till {
  // Declared before db so that it is destroyed after it: the database closes while its directory
  // still exists.
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;
  Till() {
    QString error;
    db = store::Database::Open(QDir(dir.path()).filePath("data1.mdb"), &error);
    if (!db) qFatal("no database: %s", qPrintable(error));
  }
  // The shop's paths lie in the temporary directory, so it must not be used after this Till is
  // gone.
  store::Shop Shop() { return store::Shop{*db, dir.path()}; }
};

}  // namespace

class PoleDisplayTest : public QObject {
  Q_OBJECT
 private slots:
  // Amounts as the eight digits show them: both decimals while they fit, whole yuan when
  // the cents do not, all nines beyond.
  void digits_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QByteArray>("digits");
    QTest::newRow("zero") << qint64(0) << QByteArray("0.00");
    QTest::newRow("five fen") << qint64(5) << QByteArray("0.05");
    QTest::newRow("twelve fifty") << qint64(1250) << QByteArray("12.50");
    // The decimal point takes no digit of its own: 999999.99 fills exactly eight. One cent more
    // needs nine, so the next row drops the cents.
    QTest::newRow("eight digits with cents") << qint64(99999999) << QByteArray("999999.99");
    QTest::newRow("cents do not fit") << qint64(100000000) << QByteArray("1000000");
    // The cents are cut off, not rounded: 99999999.99 rounded up would need a ninth digit.
    QTest::newRow("whole yuan at eight digits") << qint64(9999999999) << QByteArray("99999999");
    QTest::newRow("beyond eight digits") << qint64(10000000000) << QByteArray("99999999");
    QTest::newRow("negative shows its size") << qint64(-250) << QByteArray("2.50");
  }
  void digits() {
    QFETCH(qint64, cents);
    QFETCH(QByteArray, digits);
    QCOMPARE(PoleDigits(cents), digits);
    QCOMPARE(PoleNumberCommand(cents), Esc + "QA" + digits + "\r");
  }

  // ESC @ clears; ESC s with the lamp's ASCII digit; ESC Q A <digits> CR.
  void commands_data() {
    QTest::addColumn<int>("lamp");
    QTest::addColumn<QByteArray>("command");
    // The lamp is sent as an ASCII digit, 0x30 to 0x34 for "0" to "4", and not as the bare number.
    QTest::newRow("off") << int(PoleLamp::None) << QByteArray("\x1b\x73\x30", 3);
    QTest::newRow("单价") << int(PoleLamp::Price) << QByteArray("\x1b\x73\x31", 3);
    QTest::newRow("总计") << int(PoleLamp::Total) << QByteArray("\x1b\x73\x32", 3);
    QTest::newRow("收款") << int(PoleLamp::Received) << QByteArray("\x1b\x73\x33", 3);
    QTest::newRow("找零") << int(PoleLamp::Change) << QByteArray("\x1b\x73\x34", 3);
  }
  void commands() {
    QFETCH(int, lamp);
    QFETCH(QByteArray, command);
    QCOMPARE(PoleLampCommand(static_cast<PoleLamp>(lamp)), command);
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \x41
    // would swallow the 17 of the amount.
    QCOMPARE(PoleShow(static_cast<PoleLamp>(lamp), 1750),
             command + QByteArray("\x1b\x51\x41" "17.50\r"));
    QCOMPARE(PoleClear(), QByteArray("\x1b\x40", 2));
  }

  // Opened, the display is cleared; what is shown goes out at once, in order.
  void bytesThroughThePort() {
    // Declared before the display, so the port is closed before the pseudo-terminal behind it goes
    // away.
    FakePole pole;
    PoleDisplay display;
    QCOMPARE(display.Open(pole.path, 9600), QString());
    QTRY_COMPARE(pole.Bytes(), QByteArray("\x1b\x40", 2));
    display.Show(PoleLamp::Price, 250);
    display.Show(PoleLamp::Total, 1750);
    display.Clear();
    // Bytes() keeps collecting, so the clear command sent on opening is expected again at the
    // front.
    QTRY_COMPARE(pole.Bytes(), QByteArray("\x1b\x40"
                                          "\x1b\x73" "1" "\x1b\x51\x41" "2.50\r"
                                          "\x1b\x73" "2" "\x1b\x51\x41" "17.50\r"
                                          "\x1b\x40"));
  }

  // Ports that cannot be a pole display: each says why, naming the pole display, and
  // nothing is open.
  void refusedPorts_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("message");
    QTest::newRow("none chosen") << "" << 2400
                                 << "错误：请先选择或填写客显所接的串口（如 /dev/ttyUSB0）。";
    QTest::newRow("not there")
        << "/dev/ttyKASSIMO9" << 2400
        << "错误：客显端口/dev/ttyKASSIMO9不存在：请检查客显的连线，或在选项页选择客显所接的端口。";
    QTest::newRow("outside /dev")
        << "/etc/passwd" << 2400
        << "错误：客显端口“/etc/passwd”无效：请选择或填写串口设备，如 ttyUSB0 或 /dev/ttyUSB0。";
    QTest::newRow("a folder") << "/dev/pts" << 2400
                              << "错误：/dev/pts不是串口设备，请选择客显所接的串口（如 /dev/ttyUSB0）。";
    // PTY is a placeholder for the pseudo-terminal's path, known only once the test runs. That
    // port does exist, so the speed alone is the reason for the refusal.
    QTest::newRow("speed") << "PTY" << 1200
                           << "错误：客显的波特率1200不可用，请选择2400到19200之间的一档。";
  }
  void refusedPorts() {
    QFETCH(QString, port);
    QFETCH(int, speed);
    QFETCH(QString, message);
    FakePole pole;
    PoleDisplay display;
    QCOMPARE(display.Open(port == "PTY" ? pole.path : port, speed), message);
    QVERIFY(!display.IsOpen());
    // Showing an amount on a display that is not open has to do nothing. In the speed row the fake
    // is the refused port itself, so the empty result also proves that no clear command went out.
    display.Show(PoleLamp::Total, 100);
    QCOMPARE(pole.Bytes(), QByteArray());
  }

  // A display unplugged under the counter is said once and closed; later sales send nothing.
  void unpluggedDisplaySaidOnce() {
    FakePole pole;
    PoleDisplay display;
    QCOMPARE(display.Open(pole.path, 2400), QString());
    // Set up before the line is cut, so that the signal cannot be missed.
    QSignalSpy lost(&display, &PoleDisplay::PortLost);
    pole.Unplug();
    display.Show(PoleLamp::Price, 250);
    // Waits with the event loop running, since the loss need not be noticed inside Show itself.
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).toString(),
             QStringLiteral("错误：客显（%1）的连接断开了，顾客看不到金额：请检查客显的电源和连线，"
                            "再到选项页点“测试客显”。收银照常进行。")
                 .arg(pole.path));
    QVERIFY(!display.IsOpen());
    display.Show(PoleLamp::Total, 1750);
    // Gives a second signal time to arrive; counting straight away could miss a late one.
    QTest::qWait(50);
    QCOMPARE(lost.count(), 1);
  }

  // This till's settings: off until set, every key in config.ini section 顾客显示, a speed
  // that does not read gives 2400.
  void settingsInConfig() {
    Till till;
    const store::Shop shop = till.Shop();
    DisplaySettings none = ReadDisplaySettings(shop);
    QCOMPARE(none.screen, QString());
    QVERIFY(!none.poleOn);
    QCOMPARE(none.poleBaudRate, 2400);
    QVERIFY(WriteDisplaySettings(shop, {QStringLiteral("HDMI-1"), true,
                                        QStringLiteral("/dev/ttyUSB1"), 9600}));
    const DisplaySettings read = ReadDisplaySettings(shop);
    QCOMPARE(read.screen, QStringLiteral("HDMI-1"));
    QVERIFY(read.poleOn);
    QCOMPARE(read.polePort, QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(read.poleBaudRate, 9600);
    // Reads the key directly, which pins its section and name in the file; a round trip through
    // the two settings functions would not notice a renamed key.
    QCOMPARE(store::ReadIni(shop.ConfigPath(), "顾客显示", "客显端口"),
             QStringLiteral("/dev/ttyUSB1"));
    store::WriteIni(shop.ConfigPath(), "顾客显示", "客显波特率", "快");
    QCOMPARE(ReadDisplaySettings(shop).poleBaudRate, 2400);
  }

  // Opened from the settings: nothing when off, the reason when the port is missing.
  void openFromSettings() {
    FakePole pole;
    // Starts with text in it, so the check below proves that the switched-off case empties the
    // error and does not merely leave it alone.
    QString error = QStringLiteral("x");
    // The port given here works, so the null result can come only from the pole being switched
    // off.
    QVERIFY(OpenPoleDisplay({QString(), false, pole.path, 2400}, &error) == nullptr);
    QCOMPARE(error, QString());
    QVERIFY(OpenPoleDisplay({QString(), true, "/dev/ttyKASSIMO9", 2400}, &error) == nullptr);
    QVERIFY2(error.startsWith(QStringLiteral("错误：客显端口/dev/ttyKASSIMO9不存在")),
             qPrintable(error));
    const std::unique_ptr<PoleDisplay> open =
        OpenPoleDisplay({QString(), true, pole.path, 4800}, &error);
    QVERIFY(open != nullptr);
    // error still held the missing port's message from the call before, so success has to clear
    // it.
    QCOMPARE(error, QString());
    QTRY_COMPARE(pole.Bytes(), QByteArray("\x1b\x40", 2));
  }
};

QTEST_GUILESS_MAIN(PoleDisplayTest)
#include "tst_pole_display.moc"
