#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <poll.h>
#include <unistd.h>

#include "fresh_database_helper.h"
#include "shop_world_helper.h"
#include "store/barcode_library_import.h"
#include "summaries/summary_rebuild.h"

// Several tills work at once against one server, each running every kind of document the
// counter and the back office store (sales, member sales and top-ups, promotions, payments,
// returns, purchases, price changes, opened cases), while a long job runs beside them: every
// document must be whole, every number its own, the stock, the cards and the summaries exactly
// what the stored documents say, and each till's stored documents all there.
namespace {

constexpr char TillFlag[] = "--till";
constexpr char LongJobFlag[] = "--long-job";
constexpr int OperationsPerTill = 120;

// One till: its share of operations, one after another. A collision another till causes is
// retried inside the store; what still fails is told, and counted by the test.
int RunTill(const QString &uri, int till) {
  QString error;
  auto db = store::Database::Connect(uri, &error);
  if (!db) {
    std::printf("cannot connect: %s\n", qPrintable(error));
    return 2;
  }
  QRandomGenerator rng(quint32(QCoreApplication::applicationPid()) * 7919u + quint32(till));
  int stored = 0;
  for (int n = 0; n < OperationsPerTill; ++n) {
    const auto operation = shop_world::Operation(rng.bounded(shop_world::OperationCount));
    const QString failure = shop_world::StoreOperation(*db, operation, rng);
    if (failure.isEmpty()) {
      ++stored;
    } else {
      std::printf("failed %s\n", qPrintable(failure.simplified()));
    }
  }
  std::printf("stored %d\n", stored);
  return 0;
}

// A barcode library of this many records, written to path.
void WriteLibrary(const QString &path, int records) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  for (int k = 0; k < records; ++k) {
    file.write(QStringLiteral("69%1,库货%2,个,1,某厂\n").arg(k, 11, 10, QLatin1Char('0')).arg(k).toUtf8());
  }
}

// The test closes the long job's input once the tills are done.
bool TillsDone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return false;
  char byte = 0;
  return ::read(STDIN_FILENO, &byte, 1) <= 0;
}

// The long job beside the tills, over and over until the tills are done (stdin closes).
int RunLongJob(const QString &uri, const QString &job, const QString &file) {
  QString error;
  auto db = store::Database::Connect(uri, &error);
  if (!db) {
    std::printf("cannot connect: %s\n", qPrintable(error));
    return 2;
  }
  int runs = 0;
  do {
    const QString failure = job == QLatin1String("rebuild")
                                ? summaries::RebuildSummaries(*db, {})
                                : store::ImportBarcodeCsv(*db, file).error;
    if (!failure.isEmpty()) {
      std::printf("long job failed: %s\n", qPrintable(failure.simplified()));
      return 1;
    }
    ++runs;
    std::printf("run %d\n", runs);
    std::fflush(stdout);
  } while (!TillsDone());
  return 0;
}

}  // namespace

class SeveralTillsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void tillsWorkAtOnceBesideALongJob_data() {
    QTest::addColumn<int>("tills");
    QTest::addColumn<QString>("job");
    QTest::newRow("2 tills, summaries rebuilt") << 2 << "rebuild";
    QTest::newRow("4 tills, library imported") << 4 << "import";
  }
  void tillsWorkAtOnceBesideALongJob() {
    QFETCH(int, tills);
    QFETCH(QString, job);
    const QString uri = FreshServerUri();
    QString error;
    auto db = store::Database::Connect(uri, &error);
    QVERIFY2(db, qPrintable(error));
    QCOMPARE(shop_world::Build(*db), QString());
    QTemporaryDir dir;
    const QString library = dir.filePath("library.csv");
    WriteLibrary(library, 20000);

    QProcess longJob;
    longJob.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    longJob.start(QCoreApplication::applicationFilePath(), {LongJobFlag, uri, job, library});
    QList<QProcess *> running;
    for (int till = 0; till < tills; ++till) {
      auto *process = new QProcess(this);
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process->start(QCoreApplication::applicationFilePath(),
                     {TillFlag, uri, QString::number(till)});
      running.append(process);
    }
    int stored = 0;
    QStringList failures;
    for (QProcess *process : running) {
      QVERIFY(process->waitForFinished(600000));
      QCOMPARE(process->exitCode(), 0);
      for (const QString &line : QString::fromUtf8(process->readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("stored "))) stored += line.mid(7).toInt();
        if (line.startsWith(QLatin1String("failed "))) failures.append(line);
      }
      delete process;
    }
    longJob.closeWriteChannel();
    QVERIFY(longJob.waitForFinished(600000));
    const QString jobSaid = QString::fromUtf8(longJob.readAll());
    QCOMPARE(longJob.exitCode(), 0);
    QVERIFY2(jobSaid.contains(QLatin1String("run 1")), qPrintable(jobSaid));

    // Nobody waited out a time-out or gave up: collisions are the store's to retry.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(stored, tills * OperationsPerTill);
    const shop_world::Findings found = shop_world::Check(*db);
    QVERIFY2(found.broken.isEmpty(), qPrintable(found.broken));
    // Each import added the whole file, in one step, and left no loading table behind.
    if (job == QLatin1String("import")) {
      const int runs = jobSaid.count(QLatin1String("run "));
      QCOMPARE(db->RecordCount(QStringLiteral("商品基本信息2")), qint64(20000) * runs);
      for (const QString &table : db->Tables()) QVERIFY2(!table.contains(QStringLiteral("导入中")), qPrintable(table));
    }
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && qstrcmp(argv[1], TillFlag) == 0) {
    return RunTill(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
  }
  if (argc == 5 && qstrcmp(argv[1], LongJobFlag) == 0) {
    return RunLongJob(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                      QString::fromLocal8Bit(argv[4]));
  }
  SeveralTillsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_several_tills.moc"
