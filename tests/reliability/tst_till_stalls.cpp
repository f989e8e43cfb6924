#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "fresh_database_helper.h"
#include "sales/checkout.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "tcp_relay_helper.h"

// One till that stops in the middle of a save (frozen, or its cable gone) must not hold the
// other tills for longer than the time-outs; the till that stopped learns what happened when
// it comes back, and nothing is lost or stored twice.
namespace {

constexpr char HoldFlag[] = "--hold";
const QString Goods = QStringLiteral("6900000000017");
constexpr int StartQuantity = 100;

// Short limits, so the test waits seconds rather than the shop's half-minutes.
store::ServerLimits TestLimits() {
  store::ServerLimits limits;
  limits.deadLinkSeconds = 3;
  limits.lockWaitSeconds = 2;
  limits.idleInTransactionSeconds = 4;
  limits.statementSeconds = 3;
  return limits;
}

const QString TakeOne =
    QStringLiteral("UPDATE \"库存表\" SET \"数量\" = CAST(CAST(\"数量\" AS integer) - 1 AS text) "
                   "WHERE \"条码\" = ?1");

// The till that stops: takes one of the goods in an open save, says "held", and when told
// "go" goes on with the save and prints how it ended and after how long.
int HoldingTill(const QString &uri) {
  QString error;
  auto db = store::Database::Connect(uri, &error, TestLimits());
  if (!db) {
    std::printf("cannot connect: %s\n", qPrintable(error));
    return 2;
  }
  db->Begin();
  db->Exec(TakeOne, {Goods});
  std::printf("held\n");
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
  QElapsedTimer clock;
  clock.start();
  QString said;
  try {
    db->Exec(TakeOne, {Goods});
    db->Commit();
  } catch (const store::DbError &e) {
    said = e.message();
  }
  std::printf("%lld %s\n", static_cast<long long>(clock.elapsed()), qPrintable(said));
  std::fflush(stdout);
  return 0;
}

sales::Sale OneOfTheGoods(store::Database &db) {
  sales::Sale sale;
  sale.time = store::Now();
  sale.number = store::NextSaleNumber(db, sale.time);
  sale.lines.append({Goods, QStringLiteral("矿泉水"), QStringLiteral("瓶"), QString(),
                     QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")});
  sale.totalQuantity = QStringLiteral("1");
  sale.totalAmount = QStringLiteral("2");
  return sale;
}

}  // namespace

class TillStallsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void otherTillsGoOnWhenOneStopsMidSave_data() {
    QTest::addColumn<bool>("cableGone");
    QTest::addColumn<QString>("holderLearns");
    QTest::newRow("till frozen") << false << QStringLiteral("本机在保存中途停顿超过4秒");
    QTest::newRow("cable gone silently") << true << QStringLiteral("超过6秒没有应答");
  }
  void otherTillsGoOnWhenOneStopsMidSave() {
    QFETCH(bool, cableGone);
    QFETCH(QString, holderLearns);
    const QString uri = FreshServerUri();
    QString error;
    auto till = store::Database::Connect(uri, &error, TestLimits());
    QVERIFY2(till, qPrintable(error));
    const int year = store::Now().date().year();
    store::CreateTables(*till, year);
    QCOMPARE(store::RunInTransaction(*till, [&] {
               till->Exec("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\") "
                          "VALUES (?1, '矿泉水', '瓶')",
                          {Goods});
               till->Exec("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"单位\", \"进价\", "
                          "\"售价\", \"数量\") VALUES (?1, '矿泉水', '瓶', '1', '2', ?2)",
                          {Goods, store::IntegerText(StartQuantity)});
             }),
             QString());

    TcpRelay relay(QUrl(uri).port());
    relay.Start();
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QCoreApplication::applicationFilePath(),
                 {HoldFlag, cableGone ? ThroughRelay(uri, relay.Port()) : uri});
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    if (cableGone) {
      relay.GoSilent();
    } else {
      ::kill(pid_t(holder.processId()), SIGSTOP);
    }

    // The cashier's checkout gives up within the lock limit with the reason, the sale kept
    // for the same click; that click goes through once the server has ended the stopped
    // till's save.
    QElapsedTimer clock;
    clock.start();
    const sales::Sale sale = OneOfTheGoods(*till);
    const QString first = sales::StoreSale(*till, sale);
    QVERIFY2(first.contains(QStringLiteral("等待其他收银台超过2秒")), qPrintable(first));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QString again = first;
    while (!again.isEmpty() && clock.elapsed() < 30000) {
      QTest::qWait(500);
      again = sales::StoreSale(*till, sale);
    }
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));

    // The stopped till comes back and is told; its half-done save never lands.
    if (!cableGone) ::kill(pid_t(holder.processId()), SIGCONT);
    holder.write("go\n");
    QVERIFY(holder.waitForFinished(60000));
    const QString said = QString::fromUtf8(holder.readAll()).trimmed();
    QVERIFY2(said.contains(holderLearns), qPrintable(said));
    // A silent cable is found out within the statement limit and the dead-link time.
    if (cableGone) QVERIFY2(said.section(QLatin1Char(' '), 0, 0).toInt() < 12000, qPrintable(said));
    QCOMPARE(till->Scalar("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1", {Goods}),
             store::IntegerText(StartQuantity - 1));
    QCOMPARE(till->RecordCount(store::YearTableName(year, store::SalesSuffix)), 1);
  }

  // The server went away and came back between two sales (a restart): the till's session is
  // gone without the till knowing, and its first checkout after goes through all the same.
  void firstCheckoutAfterTheServerCameBackGoesThrough() {
    const QString uri = FreshServerUri();
    QString error;
    auto till = store::Database::Connect(uri, &error, TestLimits());
    QVERIFY2(till, qPrintable(error));
    const int year = store::Now().date().year();
    store::CreateTables(*till, year);
    const QString session = till->Scalar("SELECT pg_backend_pid()");
    TestServerAdmin(nullptr)->Query("SELECT pg_terminate_backend(?1::int)", {session});
    QTest::qWait(200);
    QCOMPARE(sales::StoreSale(*till, OneOfTheGoods(*till)), QString());
    QCOMPARE(till->RecordCount(store::YearTableName(year, store::SalesSuffix)), 1);
    QVERIFY(till->Scalar("SELECT pg_backend_pid()") != session);
    // The new session keeps the till's limits.
    QCOMPARE(till->Scalar("SHOW lock_timeout"), QStringLiteral("2s"));
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], HoldFlag) == 0) return HoldingTill(QString::fromLocal8Bit(argv[2]));
  TillStallsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_till_stalls.moc"
