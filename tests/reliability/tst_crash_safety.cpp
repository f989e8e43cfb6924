// The program killed without warning (power cut, SIGKILL) in the middle of storing: every
// document must be whole or absent afterwards, every number its own, and the stock must match
// the documents. On the server engine two tills store at once, and now and then the server
// itself is stopped as by a power cut in the middle of their work and started again.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

#include "fresh_database_helper.h"
#include "own_server_helper.h"
#include "shop_world_helper.h"
#include "store/unique_indexes.h"

namespace {

const char WorkerFlag[] = "--store-until-killed";

// Announces each operation before and after it on stdout, unbuffered, so the parent can tell
// whether the kill landed inside a write.
void Announce(const QByteArray &line) {
  const QByteArray text = line + '\n';
  (void)!::write(STDOUT_FILENO, text.constData(), size_t(text.size()));
}

// The child: one till storing documents one after another until it is killed, with the
// numbers its panels would show. A write that fails (the server is down) is told and tried
// again a moment later, as a cashier would click again.
int StoreUntilKilled(const QString &location, quint32 seed) {
  QString error;
  auto db = TestOnServer() ? store::Database::Connect(location, &error)
                           : store::Database::Open(location, &error, false);
  if (!db) {
    Announce("cannot open: " + error.toUtf8());
    return 1;
  }
  QRandomGenerator rng(seed);
  Announce("ready");
  for (;;) {
    const auto operation = shop_world::Operation(rng.bounded(shop_world::OperationCount));
    Announce("begin " + QByteArray::number(int(operation)));
    const QString failure = shop_world::StoreOperation(*db, operation, rng);
    if (!failure.isEmpty()) {
      Announce("failed " + failure.simplified().toUtf8());
      QThread::msleep(50);
    } else {
      Announce("stored");
    }
    Announce("end");
  }
}

// One till process of a run, and what it has said so far.
struct Till {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  QByteArray output;
  void Read() {
    process->waitForReadyRead(0);
    output += process->readAllStandardOutput();
  }
  // Whether the till says what within a while, after the first from bytes of its output.
  bool WaitFor(const QByteArray &what, qsizetype from) {
    QDeadlineTimer deadline(30000);
    while (output.indexOf(what, from) < 0) {
      if (deadline.hasExpired()) return false;
      process->waitForReadyRead(200);
      output += process->readAllStandardOutput();
    }
    return true;
  }
};

// Well above what one kill, restart and check takes on a busy machine.
constexpr int SecondsPerRunAllowed = 3;

// Each run on the server starts two till processes and a connection: fewer runs fit the
// same time.
int RunCount() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("KASSIMO_CRASH_RUNS", &ok);
  return ok && runs > 0 ? runs : TestOnServer() ? 30 : 200;
}
// Every so many runs on the server, the server goes down instead of the tills.
constexpr int RunsPerServerStop = 10;

}  // namespace

class CrashSafetyTest : public QObject {
  Q_OBJECT
 private slots:
  void killedAtRandomMomentsEveryDocumentIsWholeOrAbsent() {
    QTemporaryDir dir;
    OwnServer server;
    QString location = dir.filePath("data1.mdb");
    if (TestOnServer()) {
      RequireTestServer();
      const QString failure = server.Start();
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
      location = server.Uri();
    }
    const auto open = [&location](QString *error) {
      return TestOnServer() ? store::Database::Connect(location, error)
                            : store::Database::Open(location, error);
    };
    {
      QString error;
      auto db = open(&error);
      QVERIFY2(db, qPrintable(error));
      QCOMPARE(shop_world::Build(*db), QString());
    }
    QRandomGenerator rng(20261213);
    const int runs = RunCount();
    // One program per SQLite file; a server takes several tills at once.
    const int tills = TestOnServer() ? 2 : 1;
    int killedInsideAWrite = 0;
    int killedPerOperation[shop_world::OperationCount] = {};
    int serverStops = 0;
    shop_world::Findings last;
    for (int run = 0; run < runs; ++run) {
      std::vector<Till> running(tills);
      for (int t = 0; t < tills; ++t) {
        running[t].process->start(QCoreApplication::applicationFilePath(),
                                  {WorkerFlag, location, QString::number(rng.generate())});
        QVERIFY(running[t].process->waitForStarted(10000));
      }
      // Kill only once they are storing, then at a random moment within the next few commits.
      for (Till &till : running) {
        while (!till.output.contains("ready\n")) {
          QVERIFY2(till.process->waitForReadyRead(10000), till.output.constData());
          till.Read();
        }
      }
      QThread::usleep(rng.bounded(1, 100000));
      const bool stopServer = TestOnServer() && run % RunsPerServerStop == RunsPerServerStop / 2;
      if (stopServer) {
        QCOMPARE(server.Control("stop"), QString());
        ++serverStops;
        // The tills fail while the server is down, then store again once it is back.
        for (Till &till : running) {
          QVERIFY2(till.WaitFor("failed", till.output.size()), till.output.constData());
        }
        QCOMPARE(server.Control("start"), QString());
        for (Till &till : running) {
          for (Till &each : running) each.Read();
          const qsizetype restarted = till.output.size();
          QVERIFY2(till.WaitFor("stored", restarted), till.output.mid(restarted).constData());
        }
        QThread::usleep(rng.bounded(1, 50000));
      }
      for (Till &till : running) {
        ::kill(pid_t(till.process->processId()), SIGKILL);
        QThread::usleep(rng.bounded(0, 20000));
      }
      for (Till &till : running) {
        QVERIFY(till.process->waitForFinished(10000));
        QCOMPARE(till.process->exitStatus(), QProcess::CrashExit);
        till.Read();
        QVERIFY2(!till.output.contains("cannot open"), till.output.constData());
        QVERIFY2(stopServer || !till.output.contains("failed"), till.output.constData());
        const QList<QByteArray> lines = till.output.trimmed().split('\n');
        if (lines.last().startsWith("begin ")) {
          ++killedInsideAWrite;
          ++killedPerOperation[lines.last().mid(6).toInt() % shop_world::OperationCount];
        }
      }

      QString error;
      auto db = open(&error);
      QVERIFY2(db, qPrintable(error));
      last = shop_world::Check(*db);
      QVERIFY2(last.broken.isEmpty(),
               qPrintable(QStringLiteral("after run %1: %2").arg(run).arg(last.broken)));
    }
    qInfo("%d runs of %d till(s), %d server stops, %d kills inside a write (checkout %d, "
          "purchase %d, adjustment %d, split %d); checked %d sales, %d purchases, "
          "%d adjustments, %d opened parents",
          runs, tills, serverStops, killedInsideAWrite, killedPerOperation[0],
          killedPerOperation[1], killedPerOperation[2], killedPerOperation[3], last.sales,
          last.purchases, last.adjustments, last.openedParents);
    qInfo("member sales: %d kills inside, %d checked; top-ups: %d kills inside, %d checked",
          killedPerOperation[4], last.memberSales, killedPerOperation[5], last.topUps);
    qInfo("promotion sales: %d kills inside, %d checked", killedPerOperation[6],
          last.promotionSales);
    qInfo("paid checkouts: %d kills inside, %d checked", killedPerOperation[7], last.paidSales);
    qInfo("returns: %d kills inside, %d checked", killedPerOperation[8], last.returns);
    qInfo("weighed checkouts: %d kills inside", killedPerOperation[9]);
    qInfo("supplier returns: %d kills inside, %d checked", killedPerOperation[10],
          last.supplierReturns);
    qInfo("write-offs: %d kills inside, %d checked; stock-takes: %d kills inside, %d checked",
          killedPerOperation[11], last.writeOffs, killedPerOperation[12], last.stockTakes);
    // A loop that never hit a write would prove nothing.
    QVERIFY(killedInsideAWrite > 0);
    QVERIFY(serverStops > 0 || !TestOnServer() || runs <= RunsPerServerStop / 2);
    QVERIFY(last.sales > 0 && last.purchases > 0 && last.adjustments > 0 && last.openedParents > 0);
    QVERIFY(last.memberSales > 0 && last.topUps > 0);
    QVERIFY(last.promotionSales > 0);
    QVERIFY(last.paidSales > 0);
    QVERIFY(last.returns > 0);
    QVERIFY(last.supplierReturns > 0);
    QVERIFY(last.writeOffs > 0 && last.stockTakes > 0);
  }

  // The checker itself must see a half-stored document, or the loop above proves nothing.
  void checkFindsHalfStoredDocuments_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("finding");
    const QString year = QString::number(store::Now().date().year());
    QTest::newRow("sale line lost")
        << QStringLiteral("DELETE FROM \"%1出库详单\" WHERE rowid = (SELECT max(rowid) FROM \"%1出库详单\")").arg(year)
        << "sale ";
    QTest::newRow("stock not taken out")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '1000000' WHERE \"条码\" = '6900000000011'")
        << "stock of 6900000000011";
    QTest::newRow("purchase line lost")
        << QStringLiteral("DELETE FROM \"%1进货详单\" WHERE rowid = (SELECT max(rowid) FROM \"%1进货详单\")").arg(year)
        << "purchase ";
    QTest::newRow("price not changed")
        << QStringLiteral("UPDATE \"库存表\" SET \"售价\" = '5' WHERE \"条码\" = '6900000000103'")
        << "price of 6900000000103";
    QTest::newRow("sale number used twice")
        << QStringLiteral("UPDATE \"%1出库单\" SET \"自动单号\" = (SELECT min(\"自动单号\") FROM \"%1出库单\") "
                          "WHERE rowid = (SELECT max(rowid) FROM \"%1出库单\")").arg(year)
        << "sale numbers";
    QTest::newRow("child without parent unit taken")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '100' WHERE \"条码\" = 'P00000'")
        << "parent P00000";
    QTest::newRow("member points not raised")
        << QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = '0' WHERE \"账号\" = 'K001'")
        << "member K001";
    QTest::newRow("balance not lowered by a payment")
        << QStringLiteral("DELETE FROM \"%1会员流水\" WHERE \"类别\" = '储值消费'").arg(year)
        << "member K001";
    QTest::newRow("payment lost")
        << QStringLiteral("DELETE FROM \"%1收款\" WHERE rowid = (SELECT max(rowid) FROM \"%1收款\")").arg(year)
        << "sale ";
    QTest::newRow("payment without its sale")
        << QStringLiteral("INSERT INTO \"%1收款\" (\"单号\", \"方式\", \"金额\") VALUES ('X1', '现金', '5')")
               .arg(year)
        << "1 payments without their sale";
    QTest::newRow("top-up without its record")
        << QStringLiteral("DELETE FROM \"%1会员流水\" WHERE \"类别\" = '充值'").arg(year)
        << "member K001";
    QTest::newRow("promotion record lost")
        << QStringLiteral("DELETE FROM \"活动销售\" WHERE rowid = (SELECT max(rowid) FROM \"活动销售\")")
        << "promotion sale ";
    QTest::newRow("saving without records")
        << QStringLiteral("DELETE FROM \"活动销售\"") << "promotion sale ";
    QTest::newRow("promotion record without its sale")
        << QStringLiteral("UPDATE \"活动销售\" SET \"单号\" = 'gone'") << "promotion sale ";
    QTest::newRow("return line lost")
        << QStringLiteral("DELETE FROM \"%1退货详单\" WHERE rowid = (SELECT max(rowid) FROM \"%1退货详单\")").arg(year)
        << "return ";
    QTest::newRow("returned goods not back in stock")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = CAST(CAST(\"数量\" AS INTEGER) - 1 AS TEXT) "
                          "WHERE \"条码\" = (SELECT \"条码\" FROM \"%1退货详单\" ORDER BY rowid LIMIT 1)").arg(year)
        << "stock of ";
    QTest::newRow("line returned beyond what was sold")
        << QStringLiteral("UPDATE \"%1退货详单\" SET \"数量\" = '99'").arg(year) << "return ";
    QTest::newRow("line taken back that the sale does not have")
        << QStringLiteral("UPDATE \"%1退货详单\" SET \"行号\" = '9'").arg(year) << "return of sale ";
    QTest::newRow("refund lost")
        << QStringLiteral("DELETE FROM \"%1收款\" WHERE \"金额\" LIKE '-%'").arg(year) << "return ";
    QTest::newRow("stored value not refunded")
        << QStringLiteral("DELETE FROM \"%1会员流水\" WHERE \"类别\" = '储值退款'").arg(year)
        << "member K001";
    QTest::newRow("supplier return line lost")
        << QStringLiteral("DELETE FROM \"%1供货商退货详单\" WHERE rowid = (SELECT max(rowid) FROM \"%1供货商退货详单\")").arg(year)
        << "supplier return ";
    QTest::newRow("goods sent back still in stock")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = CAST(CAST(\"数量\" AS INTEGER) + 1 AS TEXT) "
                          "WHERE \"条码\" = (SELECT \"条码\" FROM \"%1供货商退货详单\" ORDER BY rowid LIMIT 1)").arg(year)
        << "stock of ";
    QTest::newRow("write-off line lost")
        << QStringLiteral("DELETE FROM \"%1报损详单\" WHERE rowid = (SELECT max(rowid) FROM \"%1报损详单\")").arg(year)
        << year + "报损单 ";
    QTest::newRow("written-off goods still in stock")
        << QStringLiteral("UPDATE \"%1报损详单\" SET \"数量\" = '7'").arg(year) << "stock of ";
    QTest::newRow("count line without its header")
        << QStringLiteral("DELETE FROM \"%1盘点单\"").arg(year) << year + "盘点详单 holds lines";
    QTest::newRow("count difference not in stock")
        << QStringLiteral("UPDATE \"%1盘点详单\" SET \"差异数量\" = '11'").arg(year) << "stock of ";
    QTest::newRow("summary not kept")
        << QStringLiteral("UPDATE \"%1销售时段汇总\" SET \"金额\" = '0'").arg(year) << "summaries: ";
    QTest::newRow("summaries behind the documents")
        << QStringLiteral("UPDATE \"汇总状态\" SET \"销售单末行\" = '1'") << "summaries do not cover";
  }
  void checkFindsHalfStoredDocuments() {
    QFETCH(QString, damage);
    QFETCH(QString, finding);
    QTemporaryDir dir;
    QString error;
    auto db = OpenTestDatabase(dir.path(), &error);
    QVERIFY2(db, qPrintable(error));
    QCOMPARE(shop_world::Build(*db), QString());
    QRandomGenerator rng(7);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(shop_world::StoreRandomSale(*db, rng, QStringLiteral("S%1").arg(i)), QString());
      QCOMPARE(shop_world::StoreRandomPurchase(*db, rng, QStringLiteral("J%1").arg(i)), QString());
    }
    for (const QString &barcode : shop_world::PricedGoods) {
      pricing::AdjustRequest request{barcode, shop_world::NameOf(barcode), "", "5", "", "6.5", 0};
      QCOMPARE(pricing::AdjustPrice(*db, request, store::Now()), QString());
    }
    QVERIFY(shop_world::OpenNextParent(*db));
    QCOMPARE(members::TopUp(*db, {"K001", "50", "现金", "", store::Now()}), QString());
    sales::Sale memberSale{"M1", "2", "10", store::Now(),
                           {{shop_world::TradedGoods[0], shop_world::NameOf(shop_world::TradedGoods[0]),
                             "个", "", "5", "2", "10"}},
                           "", members::MemberCharge{"K001", "10", true, ""}};
    QCOMPARE(sales::StoreSale(*db, memberSale), QString());
    // Returns, each followed by more sales: of the member's sale paid from the stored value,
    // and of the first paid sale.
    const QString sales = store::Quoted(store::YearTableName(store::Now().date().year(), store::SalesSuffix));
    const auto lastSale = [&] {
      return db->Scalar(QStringLiteral("SELECT \"自动单号\" FROM %1 ORDER BY rowid DESC LIMIT 1").arg(sales));
    };
    QCOMPARE(returns::StoreReturn(*db, {lastSale(), store::Now(), "", {{1, "1"}}}), QString());
    QCOMPARE(shop_world::StoreRandomPromotionSale(*db, rng, QStringLiteral("P1")), QString());
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(shop_world::StoreRandomPaidSale(*db, rng, QStringLiteral("C%1").arg(i)), QString());
      if (i == 0) {
        QCOMPARE(returns::StoreReturn(*db, {lastSale(), store::Now(), "", {{1, "1"}}}), QString());
      }
    }
    QCOMPARE(shop_world::StoreRandomSupplierReturn(*db, rng), QString());
    QCOMPARE(stock_loss_world::StoreRandomWriteOff(*db, rng, shop_world::TradedGoods), QString());
    QCOMPARE(stock_loss_world::StoreRandomCountPosting(*db, rng, shop_world::TradedGoods), QString());
    QCOMPARE(shop_world::Check(*db).broken, QString());
    // The damage a tool or an older version could do: a shop without the unique number index.
    db->Exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                 .arg(store::Quoted(store::UniqueIndexName(
                     store::YearTableName(store::Now().date().year(), store::SalesSuffix), "自动单号"))));
    db->Exec(damage);
    QVERIFY2(shop_world::Check(*db).broken.startsWith(finding),
             qPrintable(shop_world::Check(*db).broken));
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && qstrcmp(argv[1], WorkerFlag) == 0) {
    return StoreUntilKilled(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt());
  }
  // Qt Test stops a test function after five minutes; the long run the README offers needs
  // time in proportion to its count. A hung child is still caught by the ten-second waits.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    qputenv("QTEST_FUNCTION_TIMEOUT",
             QByteArray::number(qMax(300, RunCount() * SecondsPerRunAllowed) * 1000));
  }
  CrashSafetyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_safety.moc"
