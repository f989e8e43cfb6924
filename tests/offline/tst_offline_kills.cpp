// A till killed without warning (SIGKILL: a power cut, a crash) while it sells offline or
// while it uploads what it sold: after the next upload every sale it said was done is on the
// server exactly once, under its offline number and its key, nothing is there that was never
// queued, the queue holds nothing more, and the stock moved by exactly what is stored. Also
// two tills uploading at once.
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "fresh_database_helper.h"
#include "offline/sale_queue.h"
#include "offline/sale_upload.h"
#include "offline_till_helper.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/shop_identity.h"

namespace {

const QString Driver = QStringLiteral(KASSIMO_OFFLINE_TILL_DRIVER);

int RunCount() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("KASSIMO_OFFLINE_KILL_RUNS", &ok);
  return ok && runs > 0 ? runs : 200;
}

// Well above what a run takes on a busy machine (two drivers, an upload and the checks).
constexpr int SecondsPerRunAllowed = 2;

// What the tills said: every sale handed to Queue with what it holds, the ones Queue said
// were stored, and the key each upload was tried under.
struct Book {
  QHash<QString, offline_till::Pieces> announced;
  QSet<QString> reported;
  QHash<QString, QString> keys;
  QString fault;  // something a till said that can never be right

  // Reads the whole output of a driver that started with storedBefore on the server.
  void Read(const QByteArray &output, const QSet<QString> &storedBefore) {
    for (const QByteArray &raw : output.split('\n')) {
      const QStringList words = QString::fromUtf8(raw).split(' ');
      if (words[0] == QLatin1String("queuing") && words.size() == 3) {
        if (storedBefore.contains(words[1]) || reported.contains(words[1])) {
          Fault(QStringLiteral("number %1 given to a second sale").arg(words[1]));
        }
        announced[words[1]] = offline_till::ReadLinesWord(words[2]);
      } else if (words[0] == QLatin1String("queued") && words.size() == 2) {
        if (!announced.contains(words[1]))
          Fault(QStringLiteral("queued %1 unannounced").arg(words[1]));
        reported.insert(words[1]);
      } else if (words[0] == QLatin1String("uploading") && words.size() == 4) {
        Key(words[2], words[3]);
      } else if (words[0] == QLatin1String("stored") && words.size() == 3 && words[1] != words[2]) {
        Fault(QStringLiteral("%1 stored as %2").arg(words[1], words[2]));
      } else if (words[0] == QLatin1String("failed")) {
        Fault(QString::fromUtf8(raw));
      }
    }
  }
  void Key(const QString &number, const QString &key) {
    if (keys.contains(number) && keys[number] != key) {
      Fault(QStringLiteral("%1 uploaded under keys %2 and %3").arg(number, keys[number], key));
    }
    keys[number] = key;
  }
  void Fault(const QString &why) {
    if (fault.isEmpty()) fault = why;
  }
};

// One driver process and what it has written so far.
struct Till {
  QProcess process;
  QByteArray output;

  void Start(const QStringList &arguments) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(Driver, arguments);
  }
  // Whether it writes a line that begins with the word what within a while.
  bool WaitFor(const QByteArray &what) {
    QDeadlineTimer deadline(30000);
    for (;;) {
      output += process.readAllStandardOutput();
      for (const QByteArray &line : output.split('\n')) {
        if (line == what || line.startsWith(what + ' ')) return true;
      }
      if (deadline.hasExpired() || process.state() == QProcess::NotRunning) return false;
      process.waitForReadyRead(20);
    }
  }
  // Killed at once; everything it wrote before is read.
  void Kill() {
    if (process.state() != QProcess::NotRunning) ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);
    output += process.readAllStandardOutput();
  }
  bool Finish() {
    const bool ended = process.waitForFinished(60000);
    output += process.readAllStandardOutput();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }
  QByteArray LastLine() const {
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return lines.last();
  }
};

QStringList SellArguments(const QString &queue, const QString &shopId, int tillId, quint32 seed,
                          int count = 0) {
  QStringList arguments{QStringLiteral("sell"), queue, shopId, QString::number(tillId),
                        QString::number(seed)};
  if (count > 0) arguments.append(QString::number(count));
  return arguments;
}
QStringList UploadArguments(const QString &queue, const QString &shopId, int tillId,
                            const QString &server, int hold = 0) {
  QStringList arguments{QStringLiteral("upload"), queue, shopId, QString::number(tillId), server};
  if (hold > 0) arguments.append(QString::number(hold));
  return arguments;
}

struct UploadCount {
  QString error;
  int uploaded = 0;
  int alreadyStored = 0;
};

// The rest of the queue uploaded here, to its end, as the till does once the server is back.
UploadCount UploadToEnd(const QString &queuePath, const QString &shopId, int tillId,
                        store::Database &server, Book &book) {
  UploadCount count;
  auto queue = offline::SaleQueue::Open(queuePath, shopId, tillId, &count.error);
  if (!queue) return count;
  try {
    while (const std::optional<offline::QueuedSale> first = queue->First()) {
      book.Key(first->offlineNumber, first->key);
      const offline::UploadOutcome outcome = offline::UploadSale(server, *first);
      count.error = outcome.error;
      if (count.error.isEmpty())
        count.error = queue->MarkUploaded(first->serial, outcome.storedNumber);
      if (count.error.isEmpty() && outcome.storedNumber != first->offlineNumber) {
        count.error = first->offlineNumber + " stored as " + outcome.storedNumber;
      }
      if (!count.error.isEmpty()) return count;
      ++count.uploaded;
      if (outcome.alreadyStored) ++count.alreadyStored;
    }
    if (const qint64 pending = queue->Pending(); pending != 0) {
      count.error = QStringLiteral("%1 sales still pending after the upload").arg(pending);
    }
  } catch (const store::DbError &e) {
    count.error = e.message();
  }
  return count;
}

QString SalesTable() {
  return store::Quoted(store::YearTableName(store::Now().date().year(), store::SalesSuffix));
}
QString SaleLinesTable() {
  return store::Quoted(store::YearTableName(store::Now().date().year(), store::SaleLinesSuffix));
}

// The sale numbers stored on the server.
QSet<QString> StoredNumbers(store::Database &server) {
  QSet<QString> numbers;
  for (const store::Row &row : server.Query("SELECT \"自动单号\" FROM " + SalesTable())) {
    numbers.insert(row[0]);
  }
  return numbers;
}

// What is wrong on the server against what the tills said; empty when nothing is.
QString Findings(store::Database &server, const Book &book) {
  // Each sale once, under its own number.
  const store::Rows counts =
      server.Query("SELECT count(*), count(DISTINCT \"自动单号\") FROM " + SalesTable());
  if (counts[0][0] != counts[0][1]) {
    return QStringLiteral("%1 sales share %2 numbers").arg(counts[0][0], counts[0][1]);
  }
  const QSet<QString> stored = StoredNumbers(server);
  for (const store::Row &row :
       server.Query("SELECT \"自动单号\", \"总金额\" FROM " + SalesTable())) {
    if (!book.announced.contains(row[0])) continue;  // told below
    qint64 amount = 0;
    const offline_till::Pieces pieces = book.announced.value(row[0]);
    for (const offline_till::Goods &goods : offline_till::ShopGoods) {
      amount += store::ReadThousandths(goods.price) * pieces.value(goods.barcode);
    }
    if (store::ReadThousandths(row[1]) != amount) {
      return QStringLiteral("sale %1 stored for %2, sold for %3")
          .arg(row[0], row[1], store::ThousandthsText(amount));
    }
  }
  for (const QString &number : book.reported) {
    if (!stored.contains(number))
      return QStringLiteral("sale %1 reported done is not stored").arg(number);
  }
  QHash<QString, offline_till::Pieces> lines;
  for (const store::Row &row : server.Query("SELECT \"单号\", \"条码\", \"数量\" FROM " +
                                            SaleLinesTable() + " ORDER BY rowid")) {
    lines[row[0]][row[1]] += store::ReadThousandths(row[2]);
  }
  offline_till::Pieces sold;
  for (const QString &number : stored) {
    if (!book.announced.contains(number))
      return QStringLiteral("sale %1 stored but never queued").arg(number);
    offline_till::Pieces expected = book.announced[number];
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      sold[it.key()] += it.value();
      it.value() *= 1000;
    }
    if (lines.value(number) != expected)
      return QStringLiteral("sale %1 stored with other lines").arg(number);
  }
  for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
    if (!stored.contains(it.key()))
      return QStringLiteral("lines of %1 without their sale").arg(it.key());
  }
  // Each stored sale beside its key, once; no key without its sale.
  QHash<QString, QString> keyOf;
  QSet<QString> keys;
  for (const store::Row &row :
       server.Query(QStringLiteral("SELECT \"单号\", \"唯一键\" FROM %1 ORDER BY rowid")
                        .arg(store::Quoted(store::OfflineUploadsTable)))) {
    if (keyOf.contains(row[0])) return QStringLiteral("sale %1 has two keys").arg(row[0]);
    if (keys.contains(row[1])) return QStringLiteral("key %1 on two sales").arg(row[1]);
    keyOf[row[0]] = row[1];
    keys.insert(row[1]);
  }
  for (const QString &number : stored) {
    if (!keyOf.contains(number))
      return QStringLiteral("sale %1 stored without its key").arg(number);
    if (keyOf[number] != book.keys.value(number)) {
      return QStringLiteral("sale %1 stored under key %2, queued under %3")
          .arg(number, keyOf[number], book.keys.value(number));
    }
  }
  if (keyOf.size() != stored.size()) return QStringLiteral("keys of sales not stored");
  // The stock moved by exactly what was stored.
  for (const offline_till::Goods &goods : offline_till::ShopGoods) {
    const qint64 quantity = store::ReadThousandths(server.Scalar(
        QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1"), {goods.barcode}));
    const qint64 expected = (offline_till::StartQuantity - sold.value(goods.barcode)) * 1000;
    if (quantity != expected) {
      return QStringLiteral("stock of %1 is %2, the stored sales leave %3")
          .arg(goods.barcode, store::ThousandthsText(quantity), store::ThousandthsText(expected));
    }
  }
  return {};
}

// A fresh shop on the test server and its identity for the queues.
struct ServerShop {
  QString uri;
  std::unique_ptr<store::Database> db;
  QString shopId;
  QString error;

  ServerShop() {
    uri = FreshServerUri();
    db = store::Database::Connect(uri, &error);
    if (!db) return;
    error = offline_till::Build(*db, store::Now().date().year());
    if (error.isEmpty()) shopId = store::ShopIdentity(*db);
  }
};

}  // namespace

class OfflineKillsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void killedWhileSellingOrUploadingLosesAndDoublesNothing() {
    ServerShop shop;
    QVERIFY2(shop.db, qPrintable(shop.error));
    QVERIFY2(shop.error.isEmpty(), qPrintable(shop.error));
    QTemporaryDir dir;
    const QString queuePath = dir.filePath(offline::QueueFileName);
    constexpr int TillId = 3;
    QRandomGenerator rng(20270104);
    Book book;
    QSet<QString> stored;
    const int runs = RunCount();
    int killedSelling = 0, killedInQueue = 0, killedUploading = 0, killedInUpload = 0;
    int killedAfterCommit = 0, foundStored = 0, uploaded = 0;
    for (int run = 0; run < runs; ++run) {
      // Half the runs die while selling, a quarter at a random moment of the upload, and a
      // quarter with a sale on the server that the queue has not yet been told of.
      const bool killWhileSelling = run % 2 == 0;
      const bool killAfterCommit = run % 4 == 3;
      {
        Till till;
        till.Start(SellArguments(queuePath, shop.shopId, TillId, rng.generate(),
                                 killWhileSelling ? 0 : rng.bounded(4, 16)));
        QVERIFY2(till.WaitFor("ready"), till.output.constData());
        if (killWhileSelling) {
          QThread::usleep(rng.bounded(0, 30000));
          till.Kill();
          ++killedSelling;
          if (till.LastLine().startsWith("queuing ")) ++killedInQueue;
        } else {
          QVERIFY2(till.Finish(), till.output.constData());
        }
        book.Read(till.output, stored);
        QVERIFY2(book.fault.isEmpty(), qPrintable(book.fault));
      }
      if (!killWhileSelling) {
        Till till;
        // The driver holds its hold-th sale between the server's commit and the queue's
        // mark, far longer than the test takes to see it and kill.
        const int hold = killAfterCommit ? rng.bounded(1, 4) : 0;
        till.Start(UploadArguments(queuePath, shop.shopId, TillId, shop.uri, hold));
        QVERIFY2(till.WaitFor("ready"), till.output.constData());
        if (killAfterCommit) {
          QVERIFY2(till.WaitFor("uploaded"), till.output.constData());
          ++killedAfterCommit;
        } else {
          QThread::usleep(rng.bounded(0, 40000));
        }
        till.Kill();
        ++killedUploading;
        if (till.LastLine().startsWith("uploading ")) ++killedInUpload;
        book.Read(till.output, stored);
        QVERIFY2(book.fault.isEmpty(), qPrintable(book.fault));
      }
      const UploadCount upload = UploadToEnd(queuePath, shop.shopId, TillId, *shop.db, book);
      QVERIFY2(upload.error.isEmpty(),
               qPrintable(QStringLiteral("run %1: %2").arg(run).arg(upload.error)));
      QVERIFY2(book.fault.isEmpty(), qPrintable(book.fault));
      // Only the sale in flight when the till died can be on the server already; after the
      // commit it is, and its key keeps it from being stored again.
      QVERIFY2(upload.alreadyStored <= 1, qPrintable(QString::number(upload.alreadyStored)));
      if (killAfterCommit) QCOMPARE(upload.alreadyStored, 1);
      uploaded += upload.uploaded;
      foundStored += upload.alreadyStored;
      const QString findings = Findings(*shop.db, book);
      QVERIFY2(findings.isEmpty(),
               qPrintable(QStringLiteral("after run %1: %2").arg(run).arg(findings)));
      stored = StoredNumbers(*shop.db);
    }
    qInfo(
        "%d runs: %d kills while selling (%d inside Queue), %d while uploading (%d inside an "
        "upload at a random moment, %d held after the server's commit); %lld sales stored, %d "
        "reported done; "
        "the last uploads stored %d, %d of them found on the server already",
        runs, killedSelling, killedInQueue, killedUploading, killedInUpload, killedAfterCommit,
        static_cast<long long>(stored.size()), int(book.reported.size()), uploaded, foundStored);
    // Kills that never landed inside a write would prove nothing.
    if (runs >= 20) {
      QVERIFY(killedInQueue > 0);
      QVERIFY(killedInUpload > 0);
    }
  }

  void twoTillsUploadingAtOnceStoreEverySaleOnce() {
    ServerShop shop;
    QVERIFY2(shop.db, qPrintable(shop.error));
    QVERIFY2(shop.error.isEmpty(), qPrintable(shop.error));
    QTemporaryDir dir;
    constexpr int SalesPerTill = 40;
    const QList<int> tillIds = {4, 7};
    QStringList queues;
    for (int tillId : tillIds) {
      queues.append(dir.filePath(QStringLiteral("%1-%2").arg(tillId).arg(offline::QueueFileName)));
    }
    Book book;
    {
      Till sellers[2];
      for (int t = 0; t < 2; ++t) {
        sellers[t].Start(SellArguments(queues[t], shop.shopId, tillIds[t], 11 + t, SalesPerTill));
      }
      for (Till &till : sellers) {
        QVERIFY2(till.Finish(), till.output.constData());
        book.Read(till.output, {});
      }
    }
    QCOMPARE(book.reported.size(), 2 * SalesPerTill);
    QVERIFY2(book.fault.isEmpty(), qPrintable(book.fault));
    // Both at once; cut off once in the middle, then both again to the end.
    QRandomGenerator rng(4);
    for (const bool killed : {true, false}) {
      Till uploaders[2];
      for (int t = 0; t < 2; ++t) {
        uploaders[t].Start(UploadArguments(queues[t], shop.shopId, tillIds[t], shop.uri));
      }
      for (Till &till : uploaders) QVERIFY2(till.WaitFor("ready"), till.output.constData());
      if (killed) {
        QThread::usleep(rng.bounded(5000, 40000));
        for (Till &till : uploaders) till.Kill();
      } else {
        for (Till &till : uploaders) QVERIFY2(till.Finish(), till.output.constData());
      }
      for (Till &till : uploaders) book.Read(till.output, {});
      QVERIFY2(book.fault.isEmpty(), qPrintable(book.fault));
    }
    for (int t = 0; t < 2; ++t) {
      QString error;
      auto queue = offline::SaleQueue::Open(queues[t], shop.shopId, tillIds[t], &error);
      QVERIFY2(queue, qPrintable(error));
      QCOMPARE(queue->Pending(), qint64(0));
    }
    QCOMPARE(Findings(*shop.db, book), QString());
    // Each till's sales under numbers of its own.
    int perTill[2] = {};
    for (const QString &number : StoredNumbers(*shop.db)) {
      const QDateTime hour = QDateTime::fromString(number.left(10), QStringLiteral("yyyyMMddHH"));
      const bool first = number.startsWith(offline::OfflineSalePrefix(hour, tillIds[0]));
      const bool second = number.startsWith(offline::OfflineSalePrefix(hour, tillIds[1]));
      QVERIFY2(first != second, qPrintable(number));
      ++perTill[first ? 0 : 1];
    }
    QCOMPARE(perTill[0], SalesPerTill);
    QCOMPARE(perTill[1], SalesPerTill);
  }

  // The checks above must see a sale lost, doubled or half stored, or they prove nothing.
  void findingsSeeWhatIsWrong_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("finding");
    const QString sales = SalesTable();
    const QString lines = SaleLinesTable();
    const QString first = QStringLiteral("(SELECT min(\"自动单号\") FROM %1)").arg(sales);
    QTest::newRow("sale lost")
        << QStringLiteral("DELETE FROM %1 WHERE \"自动单号\" = %2").arg(sales, first)
        << "reported done is not stored";
    QTest::newRow("sale stored twice")
        << QStringLiteral(
               "INSERT INTO %1 (\"自动单号\", \"品类数\", \"总金额\") SELECT \"自动单号\" "
               "|| 'x', \"品类数\", \"总金额\" FROM %1 WHERE \"自动单号\" = %2")
               .arg(sales, first)
        << "stored but never queued";
    QTest::newRow("total changed")
        << QStringLiteral("UPDATE %1 SET \"总金额\" = '0.01' WHERE \"自动单号\" = %2")
               .arg(sales, first)
        << "stored for 0.01";
    QTest::newRow("line lost")
        << QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT min(rowid) FROM %1)").arg(lines)
        << "stored with other lines";
    QTest::newRow("stock not taken out")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '%1'").arg(offline_till::StartQuantity)
        << "stock of ";
    QTest::newRow("key lost") << QStringLiteral(
                                     "DELETE FROM %1 WHERE rowid = (SELECT min(rowid) FROM %1)")
                                     .arg(store::Quoted(store::OfflineUploadsTable))
                              << "stored without its key";
  }
  void findingsSeeWhatIsWrong() {
    QFETCH(QString, damage);
    QFETCH(QString, finding);
    ServerShop shop;
    QVERIFY2(shop.db, qPrintable(shop.error));
    QVERIFY2(shop.error.isEmpty(), qPrintable(shop.error));
    QTemporaryDir dir;
    const QString queuePath = dir.filePath(offline::QueueFileName);
    Book book;
    Till till;
    till.Start(SellArguments(queuePath, shop.shopId, 2, 5, 6));
    QVERIFY2(till.Finish(), till.output.constData());
    book.Read(till.output, {});
    QCOMPARE(UploadToEnd(queuePath, shop.shopId, 2, *shop.db, book).error, QString());
    QCOMPARE(Findings(*shop.db, book), QString());
    shop.db->Exec(damage);
    const QString found = Findings(*shop.db, book);
    QVERIFY2(found.contains(finding), qPrintable(found));
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The run's length follows KASSIMO_OFFLINE_KILL_RUNS; Qt Test's five minutes a function
  // would cut a long run short.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    qputenv("QTEST_FUNCTION_TIMEOUT",
            QByteArray::number(qMax(300, RunCount() * SecondsPerRunAllowed) * 1000));
  }
  OfflineKillsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_offline_kills.moc"
