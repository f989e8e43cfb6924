#include <QtTest>

#include "held/held_records.h"
#include "offline/queued_sale_helper.h"
#include "offline/sale_json.h"
#include "offline/sale_queue.h"
#include "reliability/faulty_disk_helper.h"

using offline::SaleQueue;

namespace {

const QString Shop = QStringLiteral("6c1e3d5a-2f0b-4c1e-9a57-0d3b8e1f4a21");

std::unique_ptr<SaleQueue> OpenQueue(const QString &path, const QString &shop = Shop, int till = 3) {
  QString error;
  std::unique_ptr<SaleQueue> queue = SaleQueue::Open(path, shop, till, &error);
  if (!queue) qWarning() << error;
  return queue;
}

QString Queue(SaleQueue &queue, const sales::Sale &sale) {
  QString number;
  const QString failure = queue.Queue(sale, &number);
  if (!failure.isEmpty()) qFatal("not queued: %s", qPrintable(failure));
  return number;
}

QByteArray Bytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QStringList Notes(SaleQueue &queue) {
  QStringList ids;
  for (const store::Row &row : queue.Db().Query(
           QStringLiteral("SELECT \"挂单号\" FROM %1 ORDER BY \"挂单号\"").arg(store::Quoted(offline::HeldChangesTable)))) {
    ids.append(row[0]);
  }
  return ids;
}

}  // namespace

class SaleQueueTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { faulty_disk::Install(); }
  void init() {
    faulty_disk::Set(faulty_disk::Fault::None);
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(offline::QueueFileName);
  }
  void cleanup() { faulty_disk::Set(faulty_disk::Fault::None); }

  void offlineNumbersCarryTheHourTillAndSerial_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<int>("till");
    QTest::addColumn<qint64>("serial");
    QTest::addColumn<QString>("number");
    QTest::newRow("first") << QDateTime(QDate(2019, 1, 5), QTime(12, 59)) << 3 << qint64(7)
                           << "2019010512L3007";
    QTest::newRow("before ten") << QDateTime(QDate(2019, 11, 25), QTime(8, 0)) << 12 << qint64(1)
                                << "2019112508LC001";
    QTest::newRow("past three digits") << QDateTime(QDate(2020, 2, 29), QTime(23, 1)) << 1
                                       << qint64(1234) << "2020022923L11234";
    QTest::newRow("past 35 tills") << QDateTime(QDate(2020, 2, 29), QTime(23, 1)) << 36
                                   << qint64(1) << "2020022923M10001";
    // Till 37's fifth sale is not till 1's 1005th.
    QTest::newRow("till 37") << QDateTime(QDate(2020, 2, 29), QTime(23, 1)) << 37
                             << qint64(5) << "2020022923M11005";
  }
  void offlineNumbersCarryTheHourTillAndSerial() {
    QFETCH(QDateTime, moment);
    QFETCH(int, till);
    QFETCH(qint64, serial);
    QFETCH(QString, number);
    QCOMPARE(offline::OfflineSaleNumber(moment, till, serial), number);
  }

  // Each sale gets the next serial, the number NextNumber said; they come back oldest first,
  // and one uploaded leaves the next one first.
  void salesAreNumberedAndComeBackInOrder() {
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    QCOMPARE(queue->Pending(), 0);
    QVERIFY(!queue->First().has_value());
    const QDateTime later = queued_sale::Noon.addSecs(3600);
    QCOMPARE(queue->NextNumber(queued_sale::Noon), QStringLiteral("2019010512L3001"));
    QCOMPARE(Queue(*queue, queued_sale::CashSale(3)), QStringLiteral("2019010512L3001"));
    // Each hour counts its own sales.
    QCOMPARE(queue->NextNumber(later), QStringLiteral("2019010513L3001"));
    sales::Sale second = queued_sale::CashSale(3);
    second.time = later;
    QCOMPARE(Queue(*queue, second), QStringLiteral("2019010513L3001"));
    QCOMPARE(queue->Pending(), 2);

    std::optional<offline::QueuedSale> first = queue->First();
    QVERIFY(first);
    QCOMPARE(first->serial, 1);
    QCOMPARE(first->offlineNumber, QStringLiteral("2019010512L3001"));
    QCOMPARE(first->sale.number, first->offlineNumber);
    QCOMPARE(offline::SaleJsonText(first->sale),
             offline::SaleJsonText([] {
               sales::Sale s = queued_sale::CashSale(3);
               s.number = QStringLiteral("2019010512L3001");
               return s;
             }()));
    QVERIFY(!first->key.isEmpty());
    QCOMPARE(first->lastError, QString());

    QCOMPARE(queue->MarkFailed(1, QStringLiteral("服务器无响应")), QString());
    first = queue->First();
    QCOMPARE(first->serial, 1);
    QCOMPARE(first->lastError, QStringLiteral("服务器无响应"));
    QCOMPARE(queue->Pending(), 2);

    const QString key = first->key;
    QCOMPARE(queue->MarkUploaded(1, QStringLiteral("2019010512L3001")), QString());
    QCOMPARE(queue->Pending(), 1);
    QCOMPARE(queue->First()->serial, 2);
    QVERIFY(queue->First()->key != key);
    QCOMPARE(queue->MarkUploaded(2, QStringLiteral("2019010513L3001")), QString());
    QCOMPARE(queue->Pending(), 0);
    QVERIFY(!queue->First().has_value());
    // An uploaded sale's number is never given again.
    QCOMPARE(queue->NextNumber(later), QStringLiteral("2019010513L3002"));
    QCOMPARE(queue->NextNumber(queued_sale::Noon), QStringLiteral("2019010512L3002"));
  }

  // A sale is in the file for good once Queue returns: another connection sees it at once, a
  // queue opened again later finds it and numbers on; the file syncs every commit.
  void queuedSaleIsOnDiskWhenQueueReturns() {
    QString key;
    {
      auto queue = OpenQueue(m_path);
      QVERIFY(queue);
      QCOMPARE(queue->Db().Scalar("PRAGMA journal_mode"), QStringLiteral("wal"));
      QCOMPARE(queue->Db().Scalar("PRAGMA synchronous"), QStringLiteral("2"));
      Queue(*queue, queued_sale::CashSale(3));
      QString error;
      auto other = store::Database::Open(m_path, &error, false);
      QVERIFY2(other, qPrintable(error));
      QCOMPARE(other->Scalar("SELECT count(*) FROM \"离线销售\" WHERE \"状态\" = '待上传'"), "1");
      key = queue->First()->key;
      Queue(*queue, queued_sale::CashSale(3));
      QCOMPARE(queue->MarkUploaded(1, "2019010512L3001"), QString());
    }
    auto again = OpenQueue(m_path);
    QVERIFY(again);
    QCOMPARE(again->Pending(), 1);
    QCOMPARE(again->First()->serial, 2);
    QCOMPARE(Queue(*again, queued_sale::CashSale(3)), QStringLiteral("2019010512L3003"));
    QCOMPARE(again->Db().Scalar("SELECT \"入库单号\" FROM \"离线销售\" WHERE \"唯一键\" = ?1", {key}),
             QStringLiteral("2019010512L3001"));
  }

  // The held sale a queued sale was recalled from leaves the file's 挂单 with it; every
  // change to 挂单 leaves a note of the held sale's number.
  void heldSalesInTheFileNoteTheirChanges() {
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    QString a, b, c;
    QCOMPARE(held::StoreHeldSale(queue->Db(), queued_sale::HeldPencil(3), &a), QString());
    QCOMPARE(held::StoreHeldSale(queue->Db(), queued_sale::HeldPencil(3), &b), QString());
    QCOMPARE(held::StoreHeldSale(queue->Db(), queued_sale::HeldPencil(3), &c), QString());
    queue->Db().Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(offline::HeldChangesTable)));

    held::HeldSale changed = *held::ReadHeldSale(queue->Db(), b);
    changed.totalAmount = QStringLiteral("5");
    QCOMPARE(held::StoreHeldSale(queue->Db(), changed, nullptr), QString());
    QCOMPARE(held::DropHeldSale(queue->Db(), c), QString());
    QStringList expected = {b, c};
    expected.sort();
    QCOMPARE(Notes(*queue), expected);

    sales::Sale sale = queued_sale::CashSale(3);
    sale.heldSaleId = a;
    Queue(*queue, sale);
    QVERIFY(!held::ReadHeldSale(queue->Db(), a));
    QVERIFY(held::ReadHeldSale(queue->Db(), b));
    expected.append(a);
    expected.sort();
    QCOMPARE(Notes(*queue), expected);
    // The file's 挂单 has the shop's columns, in the shop's order.
    QStringList shopColumns;
    for (const store::TableDef &table : store::AddedTables()) {
      if (table.name == store::HeldSalesTable) {
        for (const store::ColumnDef &column : table.columns) shopColumns.append(column.name);
      }
    }
    QCOMPARE(queue->Db().Columns(store::HeldSalesTable), shopColumns);
  }

  // A full disk: the sale is not queued, says so, and takes no number; once there is room
  // again the next sale is queued under the number the refused one would have had.
  void fullDiskQueuesNothing() {
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    Queue(*queue, queued_sale::CashSale(3));
    faulty_disk::Set(faulty_disk::Fault::DiskFull);
    QString number = QStringLiteral("untouched");
    const QString failure = queue->Queue(queued_sale::CashSale(3), &number);
    QVERIFY2(failure.startsWith(QStringLiteral("本单未能存入离线队列文件")), qPrintable(failure));
    QVERIFY2(failure.contains(QStringLiteral("磁盘空间已满")), qPrintable(failure));
    QVERIFY2(failure.contains(QStringLiteral("没有结账")), qPrintable(failure));
    QVERIFY2(failure.contains(QFileInfo(m_path).absoluteFilePath()), qPrintable(failure));
    QCOMPARE(number, QStringLiteral("untouched"));
    faulty_disk::Set(faulty_disk::Fault::None);
    QCOMPARE(queue->Pending(), 1);
    QCOMPARE(Queue(*queue, queued_sale::CashSale(3)), QStringLiteral("2019010512L3002"));
    queue.reset();
    auto again = OpenQueue(m_path);
    QVERIFY(again);
    QCOMPARE(again->Pending(), 2);
  }

  // The note of an upload that cannot be written leaves the sale first in the queue (its
  // key keeps the server from storing it twice).
  void uploadNoteOnAFullDiskLeavesTheSaleFirst() {
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    Queue(*queue, queued_sale::CashSale(3));
    faulty_disk::Set(faulty_disk::Fault::DiskFull);
    const QString failure = queue->MarkUploaded(1, QStringLiteral("2019010512L3001"));
    faulty_disk::Set(faulty_disk::Fault::None);
    QVERIFY2(failure.contains(QStringLiteral("磁盘空间已满")), qPrintable(failure));
    QCOMPARE(queue->Pending(), 1);
    QCOMPARE(queue->First()->serial, 1);
  }

  // A sale whose stored text cannot be read is not skipped: asking for the first sale fails
  // with its number, and it stays in the queue.
  void unreadableSaleStopsTheQueue() {
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    Queue(*queue, queued_sale::CashSale(3));
    Queue(*queue, queued_sale::CashSale(3));
    queue->Db().Exec("UPDATE \"离线销售\" SET \"内容\" = '{' WHERE \"序号\" = 1");
    try {
      queue->First();
      QFAIL("an unreadable sale was passed over");
    } catch (const store::DbError &e) {
      QVERIFY2(e.message().contains(QStringLiteral("离线单2019010512L3001的内容无法读取")),
               qPrintable(e.message()));
    }
    QCOMPARE(queue->Pending(), 2);
  }

  // A full disk when the queue is made: refused, and made once there is room.
  void fullDiskWhenMadeIsRefused() {
    faulty_disk::Set(faulty_disk::Fault::DiskFull);
    QString error;
    QVERIFY(!SaleQueue::Open(m_path, Shop, 3, &error));
    QVERIFY2(error.startsWith(QStringLiteral("错误：离线队列文件")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("磁盘空间已满")), qPrintable(error));
    faulty_disk::Set(faulty_disk::Fault::None);
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    QCOMPARE(Queue(*queue, queued_sale::CashSale(3)), QStringLiteral("2019010512L3001"));
  }

  void amountTheBooksCannotHoldIsNotQueued() {
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    sales::Sale sale = queued_sale::CashSale(3);
    sale.lines[0].price = QStringLiteral("1e39");
    const QString failure = queue->Queue(sale, nullptr);
    QCOMPARE(failure, sales::SaleAmountOutOfRange);
    QCOMPARE(queue->Pending(), 0);
  }

  void storedValueIsNotPaidOffline_data() {
    QTest::addColumn<bool>("fromBalance");
    QTest::newRow("the card pays") << true;
    QTest::newRow("a payment from the card") << false;
  }
  void storedValueIsNotPaidOffline() {
    QFETCH(bool, fromBalance);
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    sales::Sale sale = queued_sale::CashSale(3);
    sale.member = members::MemberCharge{QStringLiteral("M01"), QStringLiteral("17"), fromBalance};
    if (!fromBalance) sale.payments.prepend({payments::StoredValueWay, 500, 500, 0});
    QCOMPARE(queue->Queue(sale, nullptr), offline::StoredValueOffline);
    QCOMPARE(queue->Pending(), 0);
    // The same member paying cash is queued.
    sale.member->payFromBalance = false;
    sale.payments = queued_sale::CashSale(3).payments;
    QCOMPARE(queue->Queue(sale, nullptr), QString());
  }

  // A file the till cannot trust is refused with its own reason, and left as it was, byte
  // for byte: the sales in it are never dropped.
  void untrustedFileIsRefusedAndKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not SQLite") << "text" << "SQLite";
    QTest::newRow("another database") << "shop" << "不是离线队列";
    QTest::newRow("damaged page") << "damaged" << "已损坏";
    QTest::newRow("another shop's") << "shop id" << "属于另一家店铺";
    QTest::newRow("another till's") << "till" << "属于5号收银台（其中有40单尚未上传），本机是3号收银台";
    QTest::newRow("cannot be written") << "read-only" << "无法写入";
  }
  void untrustedFileIsRefusedAndKept() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == "text") {
      QFile file(m_path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("2019010512L3001;17.5\n");
    } else if (kind == "shop") {
      QString error;
      auto db = store::Database::Open(m_path, &error);
      QVERIFY(db);
      store::CreateTables(*db, 2019);
    } else {
      auto queue = OpenQueue(m_path, Shop, kind == "till" ? 5 : 3);
      QVERIFY(queue);
      // Enough sales for pages in the middle of the file to hold them.
      for (int i = 0; i < 40; ++i) Queue(*queue, queued_sale::OfflineFullSale());
    }
    if (kind == "damaged") {
      QFile file(m_path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      const qint64 pageSize = 4096;
      const qint64 pages = file.size() / pageSize;
      QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));
      QVERIFY(file.seek(pageSize * (pages / 2)));
      file.write(QByteArray(int(pageSize), char(0x5a)));
    }
    if (kind == "read-only") faulty_disk::Set(faulty_disk::Fault::ReadOnlyMedium);
    const QByteArray before = Bytes(m_path);
    QString error;
    const QString shop = kind == "shop id" ? QStringLiteral("another-shop") : Shop;
    QVERIFY(!SaleQueue::Open(m_path, shop, 3, &error));
    faulty_disk::Set(faulty_disk::Fault::None);
    QVERIFY2(error.startsWith(QStringLiteral("错误：离线队列文件“") + QFileInfo(m_path).absoluteFilePath()),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("不会丢弃")), qPrintable(error));
    QCOMPARE(Bytes(m_path), before);
    QVERIFY(QFileInfo::exists(m_path));
  }

  // An empty file is a queue not yet written: it is made there.
  void emptyFileBecomesTheQueue() {
    {
      QFile file(m_path);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto queue = OpenQueue(m_path);
    QVERIFY(queue);
    QCOMPARE(Queue(*queue, queued_sale::CashSale(3)), QStringLiteral("2019010512L3001"));
  }

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_path;
};

QTEST_GUILESS_MAIN(SaleQueueTest)
#include "tst_sale_queue.moc"
