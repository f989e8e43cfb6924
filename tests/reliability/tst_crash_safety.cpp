// The program killed without warning (power cut, SIGKILL) in the middle of storing: every
// document must be whole or absent afterwards, and the stock must match the documents.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

#include "shop_world_helper.h"

namespace {

const char WorkerFlag[] = "--store-until-killed";

// Announces each operation before and after it on stdout, unbuffered, so the parent can tell
// whether the kill landed inside a write.
void Announce(const QByteArray &line) {
  const QByteArray text = line + '\n';
  (void)!::write(STDOUT_FILENO, text.constData(), size_t(text.size()));
}

// The child: stores documents one after another until it is killed.
int StoreUntilKilled(const QString &path, const QString &run, quint32 seed) {
  QString error;
  auto db = store::Database::Open(path, &error, false);
  if (!db) {
    Announce("cannot open: " + error.toUtf8());
    return 1;
  }
  QRandomGenerator rng(seed);
  Announce("ready");
  for (int i = 0;; ++i) {
    const QString number = QStringLiteral("%1-%2").arg(run).arg(i);
    const auto operation = shop_world::Operation(rng.bounded(shop_world::OperationCount));
    Announce("begin " + QByteArray::number(int(operation)));
    QString failure;
    switch (operation) {
      case shop_world::Operation::Checkout:
        failure = shop_world::StoreRandomSale(*db, rng, QStringLiteral("S") + number);
        break;
      case shop_world::Operation::PurchaseConfirmation:
        failure = shop_world::StoreRandomPurchase(*db, rng, QStringLiteral("J") + number);
        break;
      case shop_world::Operation::PriceAdjustment:
        failure = shop_world::StoreRandomAdjustment(*db, rng);
        break;
      case shop_world::Operation::SplitOnDemand:
        shop_world::OpenNextParent(*db);
        break;
      case shop_world::Operation::MemberSale:
        failure = shop_world::StoreRandomMemberSale(*db, rng, QStringLiteral("M") + number);
        break;
      case shop_world::Operation::MemberTopUp:
        failure = shop_world::StoreRandomTopUp(*db, rng);
        break;
    }
    if (!failure.isEmpty()) Announce("failed " + failure.toUtf8());
    Announce("end");
  }
}

// Well above what one kill, restart and check takes on a busy machine.
constexpr int SecondsPerRunAllowed = 3;

int RunCount() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("KASSIMO_CRASH_RUNS", &ok);
  return ok && runs > 0 ? runs : 200;
}

}  // namespace

class CrashSafetyTest : public QObject {
  Q_OBJECT
 private slots:
  void killedAtRandomMomentsEveryDocumentIsWholeOrAbsent() {
    QTemporaryDir dir;
    const QString path = dir.filePath("data1.mdb");
    {
      QString error;
      auto db = store::Database::Open(path, &error);
      QVERIFY2(db, qPrintable(error));
      QCOMPARE(shop_world::Build(*db), QString());
    }
    QRandomGenerator rng(20261213);
    const int runs = RunCount();
    int killedInsideAWrite = 0;
    int killedPerOperation[shop_world::OperationCount] = {};
    shop_world::Findings last;
    for (int run = 0; run < runs; ++run) {
      QProcess child;
      child.start(QCoreApplication::applicationFilePath(),
                  {WorkerFlag, path, QString::number(run), QString::number(rng.generate())});
      QVERIFY(child.waitForStarted(10000));
      // Kill only once it is storing, then at a random moment within the next few commits.
      QByteArray output;
      while (!output.contains("ready\n")) {
        QVERIFY2(child.waitForReadyRead(10000), output.constData());
        output += child.readAllStandardOutput();
      }
      QThread::usleep(rng.bounded(1, 100000));
      ::kill(pid_t(child.processId()), SIGKILL);
      QVERIFY(child.waitForFinished(10000));
      QCOMPARE(child.exitStatus(), QProcess::CrashExit);
      output += child.readAllStandardOutput();
      QVERIFY2(!output.contains("failed") && !output.contains("cannot open"), output.constData());

      const QList<QByteArray> lines = output.trimmed().split('\n');
      if (lines.last().startsWith("begin ")) {
        ++killedInsideAWrite;
        ++killedPerOperation[lines.last().mid(6).toInt() % shop_world::OperationCount];
      }

      QString error;
      auto db = store::Database::Open(path, &error, false);
      QVERIFY2(db, qPrintable(error));
      last = shop_world::Check(*db);
      QVERIFY2(last.broken.isEmpty(),
               qPrintable(QStringLiteral("after run %1: %2").arg(run).arg(last.broken)));
    }
    qInfo("%d kills, %d inside a write (checkout %d, purchase %d, adjustment %d, split %d); "
          "checked %d sales, %d purchases, %d adjustments, %d opened parents",
          runs, killedInsideAWrite, killedPerOperation[0], killedPerOperation[1],
          killedPerOperation[2], killedPerOperation[3], last.sales, last.purchases,
          last.adjustments, last.openedParents);
    qInfo("member sales: %d kills inside, %d checked; top-ups: %d kills inside, %d checked",
          killedPerOperation[4], last.memberSales, killedPerOperation[5], last.topUps);
    // A loop that never hit a write would prove nothing.
    QVERIFY(killedInsideAWrite > 0);
    QVERIFY(last.sales > 0 && last.purchases > 0 && last.adjustments > 0 && last.openedParents > 0);
    QVERIFY(last.memberSales > 0 && last.topUps > 0);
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
    QTest::newRow("child without parent unit taken")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '100' WHERE \"条码\" = 'P00000'")
        << "parent P00000";
    QTest::newRow("member points not raised")
        << QStringLiteral("UPDATE \"会员表\" SET \"拥有积分\" = '0' WHERE \"账号\" = 'K001'")
        << "member K001";
    QTest::newRow("balance not lowered by a payment")
        << QStringLiteral("DELETE FROM \"%1会员流水\" WHERE \"类别\" = '储值消费'").arg(year)
        << "member K001";
    QTest::newRow("top-up without its record")
        << QStringLiteral("DELETE FROM \"%1会员流水\" WHERE \"类别\" = '充值'").arg(year)
        << "member K001";
  }
  void checkFindsHalfStoredDocuments() {
    QFETCH(QString, damage);
    QFETCH(QString, finding);
    QTemporaryDir dir;
    QString error;
    auto db = store::Database::Open(dir.filePath("data1.mdb"), &error);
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
                           members::MemberCharge{"K001", "10", true, ""}};
    QCOMPARE(sales::StoreSale(*db, memberSale), QString());
    QCOMPARE(shop_world::Check(*db).broken, QString());
    db->Exec(damage);
    QVERIFY2(shop_world::Check(*db).broken.startsWith(finding),
             qPrintable(shop_world::Check(*db).broken));
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && qstrcmp(argv[1], WorkerFlag) == 0) {
    return StoreUntilKilled(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QByteArray(argv[4]).toUInt());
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
