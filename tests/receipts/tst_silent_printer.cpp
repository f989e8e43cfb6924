#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_printer_helper.h"
#include "receipts/escpos.h"
#include "receipts/printer_replies.h"
#include "receipts/printer_send.h"
#include "store/database.h"
#include "store/ini_file.h"

using namespace receipts;

namespace {

QByteArray Document() {
  return EscPosDocument({QStringLiteral("便民超市"), QStringLiteral("合计： 12.5")}, true);
}

// How the send treats the printer: "ask" (before and after), "never", or "find out".
std::optional<bool> Asking(const QString &how) {
  if (how == QLatin1String("ask")) return true;
  if (how == QLatin1String("never")) return false;
  return std::nullopt;
}

QString AnsweredText(const std::optional<bool> &answered) {
  if (!answered) return QStringLiteral("-");
  return *answered ? QStringLiteral("yes") : QStringLiteral("no");
}

// A till's run directory: config.ini beside its shop file.
struct Till {
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;
  Till() {
    QString error;
    db = store::Database::Open(QDir(dir.path()).filePath("data1.mdb"), &error);
    if (!db) qFatal("no database: %s", qPrintable(error));
  }
  store::Shop Shop() { return store::Shop{*db, dir.path()}; }
};

}  // namespace

class SilentPrinterTest : public QObject {
  Q_OBJECT
 private slots:
  // What each kind of network printer gets, and what the send says, as the printer is asked
  // for its status or not. A printer that never answers prints when it is not asked, or when
  // the first print finds it silent; dropped or stalled, it fails all the same.
  void sendByStatusAsking_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("asking");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QByteArray>("bytes");  // what the printer got; empty: not looked at

    const QByteArray doc = Document();
    const int silent = int(FakePrinter::Mode::Silent);
    const int answer = int(FakePrinter::Mode::Answer);
    QTest::newRow("silent, never asked") << silent << "never" << QString() << "-" << doc;
    QTest::newRow("silent, found out") << silent << "find out" << QString() << "no"
                                       << PaperStatusRequest + doc;
    QTest::newRow("silent, asked") << silent << "ask" << PrinterSilent << "-"
                                   << PaperStatusRequest;
    QTest::newRow("answers, found out") << answer << "find out" << QString() << "yes"
                                        << PaperStatusRequest + doc + PrinterStatusRequest;
    QTest::newRow("answers, never asked") << answer << "never" << QString() << "-" << doc;
    QTest::newRow("out of paper, found out")
        << int(FakePrinter::Mode::OutOfPaper) << "find out" << PrinterOutOfPaper << "yes"
        << PaperStatusRequest;
    QTest::newRow("hangs up mid-receipt, found out")
        << int(FakePrinter::Mode::CloseMidReceipt) << "find out" << PrinterConnectionLost << "yes"
        << QByteArray();
    QTest::newRow("silent and drops the job, never asked")
        << int(FakePrinter::Mode::SilentResets) << "never" << PrinterConnectionLost << "-"
        << QByteArray();
    // Dropped while its status was awaited: nothing is concluded about its answers.
    QTest::newRow("silent and drops the job, found out")
        << int(FakePrinter::Mode::SilentResets) << "find out" << PrinterConnectionLost << "-"
        << QByteArray();
  }
  void sendByStatusAsking() {
    QFETCH(int, mode);
    QFETCH(QString, asking);
    QFETCH(QString, failure);
    QFETCH(QString, answered);
    QFETCH(QByteArray, bytes);
    FakePrinter printer(static_cast<FakePrinter::Mode>(mode));
    const PrinterAddress address{true, {}, "127.0.0.1", printer.Port()};
    std::optional<bool> found;
    QElapsedTimer clock;
    clock.start();
    const QString result =
        SendToPrinter(address, Document(), 500, EscPosDialect(), Asking(asking), &found);
    QCOMPARE(result, failure.isEmpty() ? QString() : failure.arg(printer.Address()));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(AnsweredText(found), answered);
    if (!bytes.isEmpty()) {
      QTRY_COMPARE(printer.Bytes().size(), bytes.size());
      QCOMPARE(printer.Bytes(), bytes);
    }
  }

  // A silent printer that stops taking the receipt (jammed, out of paper) is no success:
  // bytes lying in this machine's buffers were never printed.
  void stalledSilentPrinterFails() {
    FakePrinter printer(FakePrinter::Mode::SilentStalls);
    const PrinterAddress address{true, {}, "127.0.0.1", printer.Port()};
    const QByteArray large = Document() + QByteArray(16 * 1024 * 1024, 'x');
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(SendToPrinter(address, large, 500, EscPosDialect(), false),
             PrinterNotTaking.arg(printer.Address()));
    QVERIFY(clock.elapsed() < 5000);
  }

  // A printer that is not there at all fails as before, whatever the asking.
  void unreachableSilentPrinter() {
    quint16 port = 0;
    {
      FakePrinter gone(FakePrinter::Mode::Silent);
      port = gone.Port();
    }
    for (const std::optional<bool> ask : {std::optional<bool>(false), std::optional<bool>()}) {
      std::optional<bool> found;
      const QString result = SendToPrinter({true, {}, "127.0.0.1", port}, Document(), 500,
                                           EscPosDialect(), ask, &found);
      QVERIFY2(result.startsWith(QStringLiteral("无法连接打印机127.0.0.1:%1（").arg(port)),
               qPrintable(result));
      QVERIFY(!found.has_value());
    }
  }

  // The setting and what the first print found decide whether the next print asks.
  void askingBySettingAndFinding_data() {
    QTest::addColumn<QString>("setting");  // as stored in config.ini
    QTest::addColumn<QString>("found");    // "-" nothing found yet, "yes", "no"
    QTest::addColumn<QString>("asks");     // "-" find out, "yes", "no"
    QTest::newRow("自动, new printer") << "自动" << "-" << "-";
    QTest::newRow("自动, found answering") << "自动" << "yes" << "yes";
    QTest::newRow("自动, found silent") << "自动" << "no" << "no";
    QTest::newRow("应答 overrides silence found") << "应答" << "no" << "yes";
    QTest::newRow("不应答 overrides answers found") << "不应答" << "yes" << "no";
    QTest::newRow("unknown text reads as 自动") << "偶尔" << "-" << "-";
    QTest::newRow("empty reads as 自动") << "" << "no" << "no";
  }
  void askingBySettingAndFinding() {
    QFETCH(QString, setting);
    QFETCH(QString, found);
    QFETCH(QString, asks);
    const std::optional<bool> foundAnswering =
        found == "-" ? std::nullopt : std::optional<bool>(found == "yes");
    QCOMPARE(AnsweredText(WhetherToAsk(StatusRepliesOfText(setting), foundAnswering)), asks);
  }

  // What was found holds for the printer it was found on: another address finds out afresh,
  // and a saved change of the settings forgets it.
  void findingIsKeptPerPrinter() {
    Till till;
    const store::Shop shop = till.Shop();
    const QString a = QStringLiteral("192.168.1.50:9100");
    const QString b = QStringLiteral("192.168.1.51:9100");
    QVERIFY(!FoundAnswering(shop, a).has_value());
    QVERIFY(RememberAnswering(shop, a, false));
    QCOMPARE(FoundAnswering(shop, a), std::optional<bool>(false));
    QCOMPARE(FoundAnswering(shop, QStringLiteral(" 192.168.1.50:9100 ")),
             std::optional<bool>(false));
    QVERIFY(!FoundAnswering(shop, b).has_value());
    QVERIFY(RememberAnswering(shop, b, true));
    QCOMPARE(FoundAnswering(shop, b), std::optional<bool>(true));
    QVERIFY(!FoundAnswering(shop, a).has_value());
    QCOMPARE(store::ReadIni(shop.ConfigPath(), "选项", "小票打印机检测结果"),
             QStringLiteral("应答 192.168.1.51:9100"));
    QVERIFY(ForgetAnswering(shop));
    QVERIFY(!FoundAnswering(shop, b).has_value());
    // A hand-edited value that says nothing found reads as nothing found.
    store::WriteIni(shop.ConfigPath(), "选项", "小票打印机检测结果", "也许 192.168.1.51:9100");
    QVERIFY(!FoundAnswering(shop, b).has_value());
  }
};

QTEST_GUILESS_MAIN(SilentPrinterTest)
#include "tst_silent_printer.moc"
