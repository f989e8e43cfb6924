#include <QTemporaryDir>
#include <QtTest>

#include "store/ini_file.h"
#include "store/server_limits.h"
#include "store/shop.h"

using namespace store;

// The server time-outs a till reads from its config.ini: a value that is not a usable number
// of seconds falls back to the default and says so, once, with the value it found.
class ServerLimitsTest : public QObject {
  Q_OBJECT
 private slots:
  void limitsFromConfig_data() {
    QTest::addColumn<QString>("written");  // "-" leaves the key out
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("told");
    const int fallback = ServerLimits().lockWaitSeconds;
    QTest::newRow("not written") << "-" << fallback << false;
    QTest::newRow("a number") << "7" << 7 << false;
    QTest::newRow("with blanks") << " 12 " << 12 << false;
    QTest::newRow("empty") << "" << fallback << true;
    QTest::newRow("zero") << "0" << fallback << true;
    QTest::newRow("negative") << "-5" << fallback << true;
    QTest::newRow("letters") << "abc" << fallback << true;
    QTest::newRow("a fraction") << "2.5" << fallback << true;
    QTest::newRow("beyond an hour") << "86400" << fallback << true;
  }
  void limitsFromConfig() {
    QFETCH(QString, written);
    QFETCH(int, seconds);
    QFETCH(bool, told);
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    WriteIni(config, RunSection, QStringLiteral("数据库"), QStringLiteral("postgresql://till@127.0.0.1/shop"));
    if (written != QLatin1String("-")) WriteIni(config, RunSection, LockWaitKey, written);
    QStringList notices;
    const ServerLimits limits = ReadServerLimits(config, &notices);
    QCOMPARE(limits.lockWaitSeconds, seconds);
    // The other limits are untouched by this one's value.
    QCOMPARE(limits.statementSeconds, ServerLimits().statementSeconds);
    QCOMPARE(limits.deadLinkSeconds, ServerLimits().deadLinkSeconds);
    QCOMPARE(limits.idleInTransactionSeconds, ServerLimits().idleInTransactionSeconds);
    if (!told) {
      QCOMPARE(notices, QStringList());
      return;
    }
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0], QStringLiteral("提示：config.ini 中 [运行环境] 的“等锁秒数”应为 1 到 3600 之间的秒数"
                                        "（现为“%1”），已按默认的 %2 秒执行。")
                             .arg(written.trimmed())
                             .arg(fallback()));
  }

  // Each limit has its own key; several mistakes are each told.
  void everyLimitHasItsKey() {
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    WriteIni(config, RunSection, DeadLinkKey, "9");
    WriteIni(config, RunSection, LockWaitKey, "8");
    WriteIni(config, RunSection, IdleInTransactionKey, "x");
    WriteIni(config, RunSection, StatementKey, "6");
    QStringList notices;
    const ServerLimits limits = ReadServerLimits(config, &notices);
    QCOMPARE(limits.deadLinkSeconds, 9);
    QCOMPARE(limits.lockWaitSeconds, 8);
    QCOMPARE(limits.idleInTransactionSeconds, ServerLimits().idleInTransactionSeconds);
    QCOMPARE(limits.statementSeconds, 6);
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices[0].contains(IdleInTransactionKey));
  }

 private:
  static int fallback() { return ServerLimits().lockWaitSeconds; }
};

QTEST_GUILESS_MAIN(ServerLimitsTest)
#include "tst_server_limits.moc"
