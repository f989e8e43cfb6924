/*
 * Tests the counter scale from raw bytes to what the counter may sell by, using a pseudo-terminal
 * in place of a real device. Most port tests open a CounterScale on the slave side, write frames
 * into the master side and let the event loop run until signal spies see the outcome. Row-driven
 * tests feed one test body from a table; others cover silence, unplugging, ports held elsewhere
 * and settings kept in a temporary shop folder. The executable has a second role: started with an
 * environment variable set, it merely holds a port open, so that the busy-port test has a real
 * second process to compete with.
 */
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_scale_helper.h"
#include "scale/counter_scale.h"
#include "scale/counter_scale_settings.h"
#include "scale/scale_frame.h"
#include "scale/scale_status_text.h"
#include "store/database.h"

using namespace scale;

// Lets a FrameFormat travel in a QVariant, which test data columns and QFETCH rely on. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(scale::FrameFormat)

namespace {

// Overload is tested first, so the grams of such a reading never reach the expected text.
// Otherwise 1235 grams, stable, gives "1235S", and -120 grams, unstable, gives "-120U".
QString ReadingText(const ScaleReading &r) {
  if (r.overload) return QStringLiteral("OL");
  return QString::number(r.grams) + (r.stable ? QLatin1Char('S') : QLatin1Char('U'));
}

// Unpacks the first argument of each recorded signal, in the order the signals were emitted.
QList<ScaleReading> Readings(const QSignalSpy &spy) {
  QList<ScaleReading> readings;
  for (const QList<QVariant> &signal : spy) readings.append(signal.at(0).value<ScaleReading>());
  return readings;
}

// A frame after the row's bytes: once it is read, everything before it has been.
const QByteArray EndFrame = "ST,GS,+0009.999kg\r\n";
// The same end mark for the format without a status. Both marks read as 9999 grams, the value
// framesAsTheyArrive waits for, so no row may hold a reading of 9999 grams itself or the wait
// could end too early.
const QByteArray EndWeight = "+0009.999kg\r\n";

// A till's run directory: config.ini beside its shop file.
struct Till {
  // Declared before db because members are destroyed in reverse order: the database closes first,
  // then the folder is removed.
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;
  Till() {
    QString error;
    db = store::Database::Open(QDir(dir.path()).filePath("data1.mdb"), &error);
    // Ends the whole run, so a Till that exists has a database and Shop() can dereference db
    // unchecked.
    if (!db) qFatal("no database: %s", qPrintable(error));
  }
  store::Shop Shop() { return store::Shop{*db, dir.path()}; }
};

// Serves as switch and argument at once: main looks at whether it is set, HoldPort takes its value
// as the port to open.
const char *HoldPortVariable = "KASSIMO_TEST_HOLD_PORT";

// The other program of the busy-port test: holds the port open until it is ended.
int HoldPort(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QSerialPort port;
  port.setPortName(qEnvironmentVariable(HoldPortVariable));
  // A failed open ends the process before "held" is printed, so the waiting test times out instead
  // of going on with a free port.
  if (!port.open(QIODevice::ReadOnly)) return 1;
  std::fputs("held\n", stdout);
  // Stdout is a pipe here and therefore buffered. Without the flush the word would stay in this
  // process while the event loop runs, and the test would wait in vain.
  std::fflush(stdout);
  return app.exec();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for its
// namesake, which then runs once per row, and initTestCase runs once before them all.
class CounterScaleTest : public QObject {
  Q_OBJECT
 private slots:
  // Signal spies store arguments as QVariants, so the reading type must be known to the meta-type
  // system before the first spy is made.
  void initTestCase() { qRegisterMetaType<ScaleReading>(); }

  // What the port delivers, frame by frame, for each kind of line a scale sends.
  void framesAsTheyArrive_data() {
    // Columns come before rows, and each row streams its values in this column order with matching
    // types. QFETCH later finds them by these names.
    QTest::addColumn<FrameFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readings");  // grams, S(table)/U(nstable) or OL
    QTest::addColumn<QString>("status");    // of the last reading

    const FrameFormat status = FrameFormat::StatusAndWeight;
    const FrameFormat bare = FrameFormat::WeightOnly;
    QTest::newRow("stable gross") << status << QByteArray("ST,GS,+0001.235kg\r\n") << "1235S"
                                  << "秤：1.235 kg 稳定";
    // Net and gross frames give the same reading; the second field does not reach the result.
    QTest::newRow("stable net") << status << QByteArray("ST,NT,+0001.235kg\r\n") << "1235S"
                                << "秤：1.235 kg 稳定";
    // The grams are still reported in the reading, but the status text leaves out a weight that
    // has not settled.
    QTest::newRow("unstable") << status << QByteArray("US,GS,+0001.235kg\r\n") << "1235U"
                              << "秤：不稳定";
    QTest::newRow("negative") << status << QByteArray("ST,GS,-0000.120kg\r\n") << "-120S"
                              << "秤：-0.120 kg 负数，请归零";
    // Zero is a proper stable reading here, although the counter may not take it as a weight (see
    // the usable-grams test).
    QTest::newRow("zero") << status << QByteArray("ST,GS,+0000.000kg\r\n") << "0S"
                          << "秤：0.000 kg 稳定";
    // The frame carries digits, yet the overload mark wins and no weight is shown.
    QTest::newRow("overload") << status << QByteArray("OL,GS,+9999.999kg\r\n") << "OL"
                              << "秤：超载";
    QTest::newRow("grams") << status << QByteArray("ST,GS,+01235g\r\n") << "1235S"
                           << "秤：1.235 kg 稳定";
    // Halves round away from zero: 1235.4 gives 1235, 1235.5 gives 1236 and -1235.5 gives -1236.
    QTest::newRow("grams with decimals, rounded")
        << status << QByteArray("ST,GS,+ 1235.4 g\r\nST,GS,+1235.5g\r\nST,GS,-1235.5g\r\n")
        << "1235S,1236S,-1236S" << "秤：-1.236 kg 负数，请归零";
    // 2.5 lb times 453.59237 g is 1133.98 g, rounded to 1134.
    QTest::newRow("pounds") << status << QByteArray("ST,GS,+0002.500lb\r\n") << "1134S"
                            << "秤：1.134 kg 稳定";
    QTest::newRow("blanks and lower case")
        << status << QByteArray("st , gs , +   1.235 KG \r\n") << "1235S" << "秤：1.235 kg 稳定";
    QTest::newRow("LF only") << status << QByteArray("ST,GS,+0001.000kg\nST,GS,+0002.000kg\n")
                             << "1000S,2000S" << "秤：2.000 kg 稳定";
    QTest::newRow("CR only") << status << QByteArray("ST,GS,+0001.000kg\rST,GS,+0002.000kg\r")
                             << "1000S,2000S" << "秤：2.000 kg 稳定";
    QTest::newRow("settling") << status
                              << QByteArray("US,GS,+0000.800kg\r\nUS,GS,+0001.300kg\r\n"
                                            "ST,GS,+0001.235kg\r\n")
                              << "800U,1300U,1235S" << "秤：1.235 kg 稳定";
    QTest::newRow("taken off again")
        << status << QByteArray("ST,GS,+0001.235kg\r\nUS,GS,+0000.400kg\r\n") << "1235S,400U"
        << "秤：不稳定";
    // The length is given because the literal starts with a zero byte, at which a plain C string
    // would end. It counts 4 garbage bytes, 17 of the frame and 2 of the line end; change it along
    // with the bytes.
    QTest::newRow("garbage bytes before a frame")
        << status << QByteArray("\x00\xff\x13\x80ST,GS,+0001.235kg\r\n", 23) << "1235S"
        << "秤：1.235 kg 稳定";
    QTest::newRow("a garbage line between frames")
        << status << QByteArray("ST,GS,+0001.000kg\r\n#@!\xfe\xfe junk\r\nST,GS,+0001.240kg\r\n")
        << "1000S,1240S" << "秤：1.240 kg 稳定";
    QTest::newRow("a frame cut at its start")
        << status << QByteArray("01.235kg\r\nST,GS,+0001.236kg\r\n") << "1236S"
        << "秤：1.236 kg 稳定";
    // The reader must find the second frame inside the line rather than drop the line as a whole.
    // The digits of the broken first frame must not leak into the weight.
    QTest::newRow("a frame cut at its end, the next one on its line")
        << status << QByteArray("ST,GS,+00ST,GS,+0002.000kg\r\n") << "2000S" << "秤：2.000 kg 稳定";
    // Without a unit the number could be grams or kilograms, so it gives no reading at all.
    QTest::newRow("a frame cut before its unit")
        << status << QByteArray("ST,GS,+0001.2\r\nST,GS,+0001.300kg\r\n") << "1300S"
        << "秤：1.300 kg 稳定";
    QTest::newRow("a long run of noise without a line end")
        << status << QByteArray(300, 'x') + "ST,GS,+0001.235kg\r\n" << "1235S"
        << "秤：1.235 kg 稳定";
    // An empty expectation means that no reading comes before the end mark. The status is not
    // compared in that case.
    QTest::newRow("too many digits") << status << QByteArray("ST,GS,+12345678.000kg\r\n") << ""
                                     << "";
    QTest::newRow("no weight") << status << QByteArray("ST,GS,kg\r\n") << "" << "";

    // Weights alone: the first line may be the tail of a frame and is passed over; the
    // weight is stable once it repeats three times.
    QTest::newRow("bare weights settle")
        << bare << QByteArray("5kg\r\n+0001.235kg\r\n+0001.235kg\r\n+0001.235kg\r\n")
        << "1235U,1235U,1235S" << "秤：1.235 kg 稳定";
    // Each new weight starts the count again: 1235 is seen twice and 1240 twice, so neither
    // reaches three.
    QTest::newRow("bare weight that moves")
        << bare
        << QByteArray("x\r\n+0001.235kg\r\n+0001.235kg\r\n+0001.240kg\r\n+0001.240kg\r\n")
        << "1235U,1235U,1240U,1240U" << "秤：不稳定";
    // The spoiled line gives no reading and also breaks the run. Two weights stand before it and
    // two after it; if the count carried on across the noise, the third reading would be stable.
    QTest::newRow("bare weight broken by noise")
        << bare << QByteArray("x\r\n1.000kg\r\n1.000kg\r\n@@1.000kg\r\n1.000kg\r\n1.000kg\r\n")
        << "1000U,1000U,1000U,1000U" << "秤：不稳定";
    QTest::newRow("bare negative") << bare << QByteArray("x\r\n-0.120kg\r\n-0.120kg\r\n-0.120kg\r\n")
                                   << "-120U,-120U,-120S" << "秤：-0.120 kg 负数，请归零";
    // The control characters around the weight are skipped. Seen just once, the weight is still
    // unstable.
    QTest::newRow("bare weight in STX ETX")
        << bare << QByteArray("x\r\n\x02  1.235 kg\x03\r\n") << "1235U" << "秤：不稳定";
  }
  void framesAsTheyArrive() {
    QFETCH(FrameFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readings);
    QFETCH(QString, status);
    FakeScale device;
    CounterScale counterScale;
    // Open returns an error message, and an empty one means success.
    QCOMPARE(counterScale.Open(device.Settings(format)), QString());
    // The spy is connected before the first byte is sent, so no reading can slip past it.
    QSignalSpy spy(&counterScale, &CounterScale::NewReading);
    device.Send(bytes);
    device.Send(format == FrameFormat::WeightOnly ? EndWeight : EndFrame);
    // Keeps the event loop running until the end mark has been read. The emptiness test comes
    // first because last() must not be called on an empty list.
    QTRY_VERIFY(!spy.isEmpty() && spy.last().at(0).value<ScaleReading>().grams == 9999);
    QList<ScaleReading> got = Readings(spy);
    // Takes the end mark's own reading off again, leaving what the row's bytes gave.
    got.removeLast();
    QStringList texts;
    for (const ScaleReading &r : got) texts.append(ReadingText(r));
    // One joined text checks the number, the order and the values of the readings together.
    QCOMPARE(texts.join(QLatin1Char(',')), readings);
    if (!got.isEmpty()) QCOMPARE(ScaleStatusText(got.last()), status);
  }

  // What the counter takes: the latest reading, and only when it is stable and above zero.
  void latestReadingIsUsableOnlyWhenStableAndPositive_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<qint64>("usable");  // -1: none
    QTest::newRow("stable") << QByteArray("ST,GS,+0001.235kg\r\n") << qint64(1235);
    QTest::newRow("unstable") << QByteArray("US,GS,+0001.235kg\r\n") << qint64(-1);
    QTest::newRow("negative") << QByteArray("ST,GS,-0000.120kg\r\n") << qint64(-1);
    QTest::newRow("zero") << QByteArray("ST,GS,+0000.000kg\r\n") << qint64(-1);
    QTest::newRow("overload") << QByteArray("OL,GS,+9999.999kg\r\n") << qint64(-1);
  }
  void latestReadingIsUsableOnlyWhenStableAndPositive() {
    QFETCH(QByteArray, frame);
    QFETCH(qint64, usable);
    FakeScale device;
    CounterScale counterScale;
    QCOMPARE(counterScale.StatusText(), QStringLiteral("秤：没有读数"));
    QCOMPARE(counterScale.Open(device.Settings()), QString());
    QVERIFY(counterScale.IsOpen());
    QSignalSpy spy(&counterScale, &CounterScale::NewReading);
    device.Send(frame);
    QVERIFY(spy.wait(2000));
    QVERIFY(counterScale.Latest().has_value());
    // An empty result becomes -1. A negative weight let through by mistake would show as -120 and
    // fail.
    QCOMPARE(counterScale.UsableGrams().value_or(-1), usable);
    QCOMPARE(counterScale.StatusText(), ScaleStatusText(counterScale.Latest()));
  }

  // Bytes arriving in the smallest pieces make the same frames.
  void framesInPieces() {
    FrameReader reader(FrameFormat::StatusAndWeight);
    const QByteArray bytes = "US,GS,+0001.100kg\r\nST,GS,+0001.235kg\r\n";
    QList<ScaleReading> readings;
    // Most calls complete no frame and return nothing, so the reader has to keep the unfinished
    // line between calls.
    for (const char c : bytes) readings += reader.Feed(QByteArrayView(&c, 1));
    QCOMPARE(readings.size(), 2);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(readings[0], (ScaleReading{1100, false, false}));
    QCOMPARE(readings[1], (ScaleReading{1235, true, false}));
  }

  // A scale that stops sending (switched off, cable pulled on a port that stays) leaves no
  // stale weight behind.
  void silentScaleLeavesNoReading() {
    FakeScale device;
    CounterScale counterScale;
    // A short limit keeps the test quick; the waits of 2000 ms leave ample room above it.
    counterScale.SetSilenceLimitMs(150);
    QCOMPARE(counterScale.Open(device.Settings()), QString());
    QSignalSpy readings(&counterScale, &CounterScale::NewReading);
    QSignalSpy stopped(&counterScale, &CounterScale::ReadingsStopped);
    device.Send("ST,GS,+0001.235kg\r\n");
    QVERIFY(readings.wait(2000));
    QCOMPARE(counterScale.UsableGrams().value_or(-1), 1235);
    QVERIFY(stopped.wait(2000));
    QVERIFY(!counterScale.Latest().has_value());
    QVERIFY(!counterScale.UsableGrams().has_value());
    // Silence is not the loss of the port: it stays open, so the next frame is read without
    // opening again.
    QVERIFY(counterScale.IsOpen());
    // It speaks again: the reading is back.
    device.Send("ST,GS,+0001.300kg\r\n");
    QVERIFY(readings.wait(2000));
    QCOMPARE(counterScale.UsableGrams().value_or(-1), 1300);
  }

  // The device goes away under the open port: a signal with the message, the port closed,
  // no reading kept, and the port free for a later open.
  void droppedPortIsSaid() {
    // Held by pointer so that the device can be destroyed in mid-test. Its path is copied first
    // because the message is checked after the device is gone.
    auto device = std::make_unique<FakeScale>();
    const QString path = device->path;
    CounterScale counterScale;
    QCOMPARE(counterScale.Open(device->Settings()), QString());
    QSignalSpy readings(&counterScale, &CounterScale::NewReading);
    QSignalSpy lost(&counterScale, &CounterScale::PortLost);
    device->Send("ST,GS,+0001.235kg\r\n");
    QVERIFY(readings.wait(2000));
    // The destructor closes the master side first, which hangs up the line under the open port.
    device.reset();
    QVERIFY(lost.wait(3000));
    QCOMPARE(lost.count(), 1);
    const QString message = lost.first().at(0).toString();
    QVERIFY2(message.startsWith(QStringLiteral("错误：")) && message.contains(path) &&
                 message.contains(QStringLiteral("断开")),
             qPrintable(message));
    QVERIFY(!counterScale.IsOpen());
    QVERIFY(!counterScale.Latest().has_value());
    QCOMPARE(CounterScale::HolderOf(path), nullptr);
  }

  void portsThatDoNotOpen_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("error");  // a part of the message, after "错误："
    QTest::newRow("empty") << "" << 9600 << "请先选择或填写计重秤所接的串口";
    QTest::newRow("not there") << "/dev/ttyKASSIMO9" << 9600 << "计重秤端口/dev/ttyKASSIMO9不存在";
    // A bare name is looked up under /dev, as the full path in the message shows.
    QTest::newRow("bare name not there") << "ttyKASSIMO9" << 9600 << "计重秤端口/dev/ttyKASSIMO9不存在";
    QTest::newRow("outside /dev") << "/etc/passwd" << 9600 << "计重秤端口“/etc/passwd”无效";
    // Starting with /dev/ is not enough; a path that leads out again is refused as well.
    QTest::newRow("climbing out of /dev") << "/dev/../etc/passwd" << 9600 << "无效";
    QTest::newRow("relative climb") << "../etc/passwd" << 9600 << "无效";
    QTest::newRow("shell signs") << "ttyS0; rm -rf /" << 9600 << "无效";
    QTest::newRow("a folder") << "/dev/pts" << 9600 << "/dev/pts不是串口设备";
    // It exists and is no folder, so it gets past those checks and fails at the opening itself.
    QTest::newRow("a device that is no serial port") << "/dev/null" << 9600 << "计重秤端口/dev/null打不开";
    // "pty" stands for the fake scale's real path, known only at run time. The port itself is
    // good, so the speed is the one thing wrong.
    QTest::newRow("speed not offered") << "pty" << 1234 << "波特率1234不可用";
  }
  void portsThatDoNotOpen() {
    QFETCH(QString, port);
    QFETCH(int, speed);
    QFETCH(QString, error);
    FakeScale device;
    if (port == QLatin1String("pty")) port = device.path;
    CounterScale counterScale;
    const QString failure = counterScale.Open({true, port, speed, FrameFormat::StatusAndWeight});
    QVERIFY2(failure.startsWith(QStringLiteral("错误：")) && failure.contains(error),
             qPrintable(failure));
    QVERIFY(!counterScale.IsOpen());
    // The check made when saving settings must give the same message as a real open.
    QCOMPARE(CheckCounterScalePort({true, port, speed, FrameFormat::StatusAndWeight}), failure);
  }

  // Another program holds the port: opening says so and names the port; once it lets go,
  // the port opens.
  void portBusyInAnotherProgram() {
    FakeScale device;
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable goes into the child's environment alone; this process keeps its own role.
    env.insert(HoldPortVariable, device.path);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(holder.waitForStarted(5000));
    QByteArray said;
    // Output may come in pieces, so it is gathered over the repeated tries. The holder prints the
    // word after its open succeeded, so from here on the port is taken.
    QTRY_VERIFY_WITH_TIMEOUT((said += holder.readAllStandardOutput()).contains("held"), 5000);
    CounterScale counterScale;
    const QString failure = counterScale.Open(device.Settings());
    QVERIFY2(failure.startsWith(QStringLiteral("错误：计重秤端口%1正被其他程序占用").arg(device.path)),
             qPrintable(failure));
    QVERIFY(!counterScale.IsOpen());
    QCOMPARE(CheckCounterScalePort(device.Settings()), failure);
    holder.kill();
    // The holder must be gone before the next open, or the port could still be taken.
    QVERIFY(holder.waitForFinished(5000));
    // Qt's lock file of the killed holder is stale now and taken over.
    QCOMPARE(counterScale.Open(device.Settings()), QString());
  }

  // Within this program the port opens once; the check for saving the settings does not call
  // the program's own open scale busy.
  void portHeldByThisProgram() {
    FakeScale device;
    CounterScale counter;
    QCOMPARE(counter.Open(device.Settings()), QString());
    QCOMPARE(CounterScale::HolderOf(device.path), &counter);
    CounterScale second;
    const QString failure = second.Open(device.Settings());
    QVERIFY2(failure.contains(QStringLiteral("已由本程序打开")), qPrintable(failure));
    // The check reports no error even though a second open has just been refused, because the
    // holder is this program's own scale.
    QCOMPARE(CheckCounterScalePort(device.Settings()), QString());
    // Opening again at another speed is the same scale's business.
    QCOMPARE(counter.Open({true, device.path, 115200, FrameFormat::WeightOnly}), QString());
    // The port is free for the second scale only after the first has closed it.
    counter.Close();
    QCOMPARE(CounterScale::HolderOf(device.path), nullptr);
    QCOMPARE(second.Open(device.Settings()), QString());
  }

  void settingsRoundTrip_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("speed");
    QTest::addColumn<FrameFormat>("format");
    QTest::newRow("on") << true << "/dev/ttyUSB0" << 9600 << FrameFormat::StatusAndWeight;
    QTest::newRow("fast, bare weights") << true << "/dev/ttyS1" << 115200 << FrameFormat::WeightOnly;
    // The bare name comes back as it was written, without /dev in front.
    QTest::newRow("slow") << true << "ttyACM0" << 2400 << FrameFormat::StatusAndWeight;
    QTest::newRow("off") << false << "" << 4800 << FrameFormat::WeightOnly;
  }
  void settingsRoundTrip() {
    QFETCH(bool, enabled);
    QFETCH(QString, port);
    QFETCH(int, speed);
    QFETCH(FrameFormat, format);
    Till till;
    const store::Shop shop = till.Shop();
    // Read before anything is written, to pin down the defaults of a till that was never set up.
    const CounterScaleSettings never = ReadCounterScaleSettings(shop);
    QCOMPARE(never.enabled, false);
    QCOMPARE(never.baudRate, 9600);
    QCOMPARE(never.format, FrameFormat::StatusAndWeight);
    QVERIFY(WriteCounterScaleSettings(shop, {enabled, port, speed, format}));
    const CounterScaleSettings read = ReadCounterScaleSettings(shop);
    QCOMPARE(read.enabled, enabled);
    QCOMPARE(read.port, port);
    QCOMPARE(read.baudRate, speed);
    QCOMPARE(read.format, format);
  }

  // A speed or format config.ini does not hold one of gives the default.
  void unreadableSettingsGiveTheDefaults() {
    Till till;
    const store::Shop shop = till.Shop();
    QVERIFY(shop.WriteConfig(CounterScaleSection, "启用", "是"));
    QVERIFY(shop.WriteConfig(CounterScaleSection, "波特率", "9601"));
    QVERIFY(shop.WriteConfig(CounterScaleSection, "格式", "别的"));
    const CounterScaleSettings read = ReadCounterScaleSettings(shop);
    // The word written above does not count as switched on, so the scale stays off.
    QVERIFY(!read.enabled);
    QCOMPARE(read.baudRate, 9600);
    QCOMPARE(read.format, FrameFormat::StatusAndWeight);
  }

  // What the counter opens: this till's scale when it has one.
  void counterOpensThisTillsScale() {
    Till till;
    const store::Shop shop = till.Shop();
    FakeScale device;
    QString error;
    QVERIFY(!OpenCounterScale(shop, &error));
    // A null result with an empty error means that this till has no scale; a null result with a
    // message, as at the end of this test, means that its scale could not be opened.
    QCOMPARE(error, QString());

    QVERIFY(WriteCounterScaleSettings(shop, {true, device.path, 19200, FrameFormat::WeightOnly}));
    std::unique_ptr<CounterScale> counterScale = OpenCounterScale(shop, &error);
    QVERIFY2(counterScale, qPrintable(error));
    QVERIFY(counterScale->IsOpen());
    QCOMPARE(counterScale->PortPath(), device.path);
    QSignalSpy spy(counterScale.get(), &CounterScale::NewReading);
    // The first line is passed over in the format without a status. The three equal weights then
    // make the last one stable, so 1500 grams become usable.
    device.Send("skip\r\n1.5kg\r\n1.5kg\r\n1.5kg\r\n");
    QTRY_COMPARE(spy.count(), 3);
    QCOMPARE(counterScale->UsableGrams().value_or(-1), 1500);
    // The caller owns the scale; it is let go before the settings name another port.
    counterScale.reset();

    QVERIFY(WriteCounterScaleSettings(shop, {true, "/dev/ttyKASSIMO9", 9600, FrameFormat::WeightOnly}));
    QVERIFY(!OpenCounterScale(shop, &error));
    QVERIFY2(error.contains(QStringLiteral("/dev/ttyKASSIMO9不存在")), qPrintable(error));
  }
};

int main(int argc, char *argv[]) {
  // Comes before the application object because HoldPort makes its own, and a process may have
  // only one. This branch is why main is written by hand.
  if (qEnvironmentVariableIsSet(HoldPortVariable)) return HoldPort(argc, argv);
  QCoreApplication app(argc, argv);
  CounterScaleTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_counter_scale.moc"
