// Real storage faults under the counter and the purchase form: a full disk, a medium gone
// read-only, the data file locked by another program. The cashier must see why, keep the sale
// or purchase on screen, find nothing half stored, and succeed once the fault is gone.
#include <QGroupBox>
#include <QProcess>
#include <QtTest>

#include "faulty_disk_helper.h"
#include "purchase_page_helper.h"
#include "receipts/escpos.h"
#include "receipts/fake_printer_helper.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"
#include "store/sqlite_database.h"

namespace {

// This test program starts itself a second time with this flag and the database path; main then
// runs HoldWriteLock instead of the tests.
const char LockFlag[] = "--hold-write-lock";

// The other program: holds the write lock of the database until its stdin closes.
int HoldWriteLock(const QString &path) {
  QString error;
  auto db = store::Database::Open(path, &error, false);
  if (!db) return 1;
  // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would take no lock until the first
  // write, and "locked" would be announced while the tests could still write.
  db->Exec(QStringLiteral("BEGIN IMMEDIATE"));
  std::fputs("locked\n", stdout);
  // A pipe is block buffered, so without the flush the word would stay in this process and the
  // waiting Fault constructor would run into its time limit.
  std::fflush(stdout);
  char buffer[16];
  // What arrives is thrown away; the loop only waits for the end of stdin, which comes when the
  // parent closes its write channel or exits.
  while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
  }
  db->Exec(QStringLiteral("ROLLBACK"));
  return 0;
}

enum class Injected { DiskFull, ReadOnlyMedium, LockedByAnotherProgram };

// Sets a fault up and takes it away again.
class Fault {
 public:
  // The constructor returns once the fault is in force. The disk faults are a switch in this
  // process, while the lock needs a second process, whose "locked" line is awaited for up to ten
  // seconds. Without that line the whole run is aborted, because a test without its fault would
  // prove nothing.
  Fault(Injected kind, const QString &databasePath) : m_kind(kind) {
    switch (kind) {
      case Injected::DiskFull:
        faulty_disk::Set(faulty_disk::Fault::DiskFull);
        break;
      case Injected::ReadOnlyMedium:
        faulty_disk::Set(faulty_disk::Fault::ReadOnlyMedium);
        break;
      case Injected::LockedByAnotherProgram:
        m_holder.start(QCoreApplication::applicationFilePath(), {LockFlag, databasePath});
        if (!m_holder.waitForReadyRead(10000) || !m_holder.readAll().contains("locked")) {
          qFatal("the lock holder did not take the lock");
        }
        break;
    }
  }
  // A failed QVERIFY or QCOMPARE returns from the test at once, so the destructor takes the fault
  // away on that path too.
  ~Fault() { Remove(); }
  // May be called twice: the tests call it before they look at the tables, and the destructor
  // calls it again and then finds no running holder. Closing the write channel ends the holder's
  // read loop, and waiting for its exit makes sure the lock is released before the next click.
  void Remove() {
    faulty_disk::Set(faulty_disk::Fault::None);
    if (m_holder.state() != QProcess::NotRunning) {
      m_holder.closeWriteChannel();
      m_holder.waitForFinished(10000);
    }
  }

 private:
  Injected m_kind;
  QProcess m_holder;
};

// Both fault tests take their rows from here. The kind travels as an int, which QTest can store
// without a metatype declaration, and the cause is the text the status line has to contain.
void AddFaultRows() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("cause");
  QTest::newRow("disk full") << int(Injected::DiskFull) << QStringLiteral("磁盘空间已满");
  QTest::newRow("read-only medium") << int(Injected::ReadOnlyMedium)
                                    << QStringLiteral("数据文件读写出错");
  QTest::newRow("locked by another program") << int(Injected::LockedByAnotherProgram)
                                             << QStringLiteral("数据文件正被其他程序使用");
}

int faultsInjected = 0;

// Called by SQLite right after each commit of the connection it is set on: from the armed
// commit on, the disk reads nothing, and the pages in memory are let go so it must.
std::atomic<bool> failReadsAfterCommit = false;
// The exchange disarms the flag in the same step that tests it, so one arming breaks the disk
// after one commit and later commits pass untouched.
int FailReadsAfterCommit(void *, sqlite3 *db, const char *, int) {
  if (failReadsAfterCommit.exchange(false)) {
    faulty_disk::Set(faulty_disk::Fault::UnreadableMedium);
    sqlite3_db_release_memory(db);
  }
  // An error code returned here would make SQLite report the committing statement as failed
  // although the commit stands, which is a different case from the one tested.
  return SQLITE_OK;
}

}  // namespace

class StorageFaultsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { faulty_disk::Install(); }
  void cleanupTestCase() {
    qInfo("%d faults injected, %d writes refused by the disk", faultsInjected,
          faulty_disk::FailedWrites().load());
  }
  // QTest runs this after each test and data row, failed ones included, so a fault set without the
  // Fault class cannot reach the next test.
  void cleanup() {
    faulty_disk::Set(faulty_disk::Fault::None);
    store::PinClockForTesting({});
  }

  void checkoutKeepsTheSaleUntilTheFaultIsGone_data() { AddFaultRows(); }
  void checkoutKeepsTheSaleUntilTheFaultIsGone() {
    QFETCH(int, kind);
    QFETCH(QString, cause);
    using namespace sales_gui;
    store::PinClockForTesting(SaleMoment);
    GuiHarness h;
    h.Start();
    AddGoods(h, {{"商品条码", "A"}, {"商品名称", "铅笔"}});
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.5"}, {"数量", "10"}});
    AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "10"}, {"数量", "10"}});
    // A, B and A again make two lines, with A at quantity 2: 2 x 2.5 + 1 x 10 = 15, the total
    // expected below.
    Scan(h, "A");
    Scan(h, "B");
    Scan(h, "A");

    // The fault begins after the scans, so the checkout click is the first action to meet it.
    Fault fault(Injected(kind), h.Db().Path());
    ++faultsInjected;
    h.Click("按钮2");
    qInfo("%s", qPrintable(h.StatusText()));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains(cause),
             qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 2);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("15"));
    // The number on screen is still the one the refused sale had.
    QCOMPARE(Label(h, "透明标签2"), QStringLiteral("20190105090001"));
    fault.Remove();

    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
    QCOMPARE(h.Db().RecordCount("2019出库详单"), 0);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"10", "10"}));

    // The same click, with nothing scanned again, has to store the sale kept on screen: stock A
    // goes from 10 to 8 and B from 10 to 9.
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(h.Db().RecordCount("2019出库详单"), 2);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"8", "9"}));
    QCOMPARE(h.Db().Scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
  }

  // The disk stops reading the moment the sale is committed: the next number, the receipt's
  // read-back and the member's figures all fail, yet the cashier is told the sale is stored,
  // the customer gets the receipt, and the sale is stored once.
  void readFailingAfterTheSaleIsStoredKeepsItsNoticeAndReceipt() {
    using namespace sales_gui;
    store::PinClockForTesting(SaleMoment);
    GuiHarness h;
    h.Start();
    FakePrinter printer(FakePrinter::Mode::Answer);
    store::WriteIni(h.FilePath("config.ini"), "选项", "打印小票", "真");
    store::WriteIni(h.FilePath("config.ini"), "选项", "小票打印机", printer.Address());
    AddGoods(h, {{"商品条码", "A"}, {"商品名称", "铅笔"}});
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.5"}, {"数量", "10"}});
    Scan(h, "A");
    Scan(h, "A");
    auto *file = dynamic_cast<store::SqliteDatabase *>(&h.Db());
    QVERIFY(file);
    // The hook belongs to one connection, so it must be set on the handle the sales page itself
    // uses. SQLite holds a single WAL hook per connection, and this one replaces the automatic
    // checkpoint, which is built on the same hook.
    sqlite3_wal_hook(file->Handle(), FailReadsAfterCommit, nullptr);
    // Armed after the goods, stock and scans, so that their commits do not set it off.
    failReadsAfterCommit = true;
    ++faultsInjected;
    h.Click("按钮2");
    // The notice is copied before the disk works again and before the event loop runs on, and is
    // compared once more after the print.
    const QString status = h.StatusText();
    faulty_disk::Set(faulty_disk::Fault::None);
    // Puts the automatic checkpoint back at 1000 pages and thereby takes FailReadsAfterCommit off
    // the connection.
    sqlite3_wal_autocheckpoint(file->Handle(), 1000);
    QVERIFY2(!failReadsAfterCommit, "the sale was never committed");
    QVERIFY2(status.startsWith(QStringLiteral("提示：结账操作成功！")) &&
                 status.contains(QStringLiteral("下一单单号暂未读出")),
             qPrintable(status));
    QCOMPARE(Lines(h), 0);
    // The print goes on while the event loop runs, so the check is repeated for up to ten seconds.
    // Bytes ending in the status request mean that the receipt before it has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(printer.Bytes().endsWith(receipts::PrinterStatusRequest), 10000);
    const QStringList printed = printer.TextLines();
    QVERIFY2(printed.filter(QStringLiteral("铅笔")).size() == 1, qPrintable(printed.join('|')));
    const QString number = h.Db().Scalar("SELECT \"自动单号\" FROM \"2019出库单\"");
    QVERIFY2(printed.contains(QStringLiteral("单号：") + number), qPrintable(printed.join('|')));
    // The print's own notice would only be a failure; the checkout's notice stays.
    QCOMPARE(h.StatusText(), status);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    // Two pencils were sold once: 10 - 2 = 8. A sale stored twice would leave 6.
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"8"}));
  }

  void purchaseConfirmationKeepsTheListUntilTheFaultIsGone_data() { AddFaultRows(); }
  void purchaseConfirmationKeepsTheListUntilTheFaultIsGone() {
    QFETCH(int, kind);
    QFETCH(QString, cause);
    using namespace purchase_page;
    store::PinClockForTesting(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7)));
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);

    Fault fault(Injected(kind), h.Db().Path());
    ++faultsInjected;
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    qInfo("%s", qPrintable(h.StatusText()));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains(cause),
             qPrintable(h.StatusText()));
    QCOMPARE(Lines(h)->RowCount(), 2);
    QCOMPARE(h.Find<QComboBox>("组合框5")->currentText(), QStringLiteral("鲜丰食品"));
    // The number still shows the pinned moment, 2026-03-05 09:05, followed by 1, so the form stays
    // on the same document.
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2026030509051"));
    fault.Remove();

    QCOMPARE(h.Db().RecordCount("2026进货单"), 0);
    QCOMPARE(h.Db().RecordCount("2026进货详单"), 0);
    QCOMPARE(h.Db().Scalar("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '690'"),
             QStringLiteral("10"));
    QCOMPARE(h.Db().RecordCount("商品基本信息"), 0);

    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("保存成功！"));
    QCOMPARE(h.Db().RecordCount("2026进货单"), 1);
    QCOMPARE(h.Db().RecordCount("2026进货详单"), 2);
    // Stock goes from 10 to 20 over both clicks together, so the refused confirmation added
    // nothing.
    QCOMPARE(h.Db().Scalar("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '690'"),
             QStringLiteral("20"));
    QCOMPARE(h.Db().Scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
  }

  // What was stored before the fault survives a restart after it.
  void faultDuringCheckoutLosesNoEarlierSale() {
    using namespace sales_gui;
    store::PinClockForTesting(SaleMoment);
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "10"}, {"数量", "10"}});
    Scan(h, "B");
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    Scan(h, "B");
    {
      // The inner block ends the fault before Restart, so the database is opened again on a
      // working disk.
      Fault fault(Injected::DiskFull, h.Db().Path());
      ++faultsInjected;
      h.Click("按钮2");
      QVERIFY(h.StatusText().startsWith(QStringLiteral("错误：")));
    }
    h.Restart();
    // Of the two checkouts only the first is stored, and the stock is 10 - 1 = 9.
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"9"}));
    QCOMPARE(h.Db().Scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
  }
};

int main(int argc, char **argv) {
  // Checked before the application and the test object exist, so the lock holder never starts a
  // test run of its own.
  if (argc == 3 && qstrcmp(argv[1], LockFlag) == 0) {
    QCoreApplication app(argc, argv);
    return HoldWriteLock(QString::fromLocal8Bit(argv[2]));
  }
  app::Application application(argc, argv);
  StorageFaultsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_storage_faults.moc"
