/*
 * Checks the file a till keeps for selling without the server, by making it from a shop on a test
 * server and comparing the two. Before each test init fills a fresh shop and picks two paths in a
 * temporary directory: the copy, which RefreshCounterCopy writes, and the queue, which
 * SaleQueue::Open makes. OpenCounterView joins both into one database, so OpenView refreshes,
 * makes the queue and only then opens the view. The tests change the shop over m_server, while a
 * refresh connects by itself through m_uri; altering that address leads it to a closed port or a
 * relay that goes silent.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "fresh_database_helper.h"
#include "held/held_records.h"
#include "offline/counter_copy.h"
#include "offline/sale_queue.h"
#include "offline_till_helper.h"
#include "operators/accounts.h"
#include "operators/login.h"
#include "operators/operator_table.h"
#include "sales/checkout.h"
#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/shop_identity.h"
#include "store/shop_settings.h"
#include "store/sqlite_database.h"
#include "store/summary_table_names.h"
#include "tcp_relay_helper.h"

using namespace store;

// The counter's copy of a shop on the server: what it holds and what stays behind, how a
// refresh brings changes and how a failed one leaves the last copy; the view a till sells from
// offline, which reads the copy and the held sales and refuses every other write; and the
// look at whether the server is there.
namespace {

constexpr int Year = 2026;
// The held sale on the server, the queue and the held sales stored through the view share this
// till, so a held sale that wrongly came over from the server would show up in the view's list.
constexpr int TillId = 3;
// Compared as text only: no test here enters a member's PIN, so no PIN needs to match this hash.
const QString PinHash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");

// Starts relaying on construction, so a test can hand out Port() as soon as the relay is declared.
class PlainRelay : public TcpRelay {
 public:
  explicit PlainRelay(int serverPort) : TcpRelay(serverPort) { Start(); }
};

// Gives an empty array when the file cannot be opened, which differs from the 32-byte hash of an
// empty file.
QByteArray FileHash(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The number is padded to five digits behind an eight-digit prefix, so 4 gives 6930000000004, 13
// digits in all. From 100000 on the result would grow longer.
QString LibraryBarcode(int i) {
  return QStringLiteral("69300000%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Adds the records numbered from to from + count - 1. The names hold a quote and a backslash,
// which must come through the copying unchanged, and where i divides by three the maker is NULL,
// so the copy is also tested with missing values.
void AddLibraryRecords(Database &db, int from, int count) {
  EnsureBarcodeLibraryTable(db);
  for (int i = from; i < from + count; ++i) {
    db.Exec(QStringLiteral(
                "INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\", \"单位\", \"规格\", \"厂家\") "
                "VALUES (?1, ?2, '瓶', '500ml', ?3)"),
            {LibraryBarcode(i), QStringLiteral("条码库'货\\品%1").arg(i),
             i % 3 ? QVariant(QStringLiteral("厂")) : QVariant()});
  }
}

// The PIN hash and the balance are what the copy must leave out; the other values are there to
// show that the rest of the record travels.
void AddMember(Database &db, const QString &card, const QString &name, const QString &balance) {
  db.Exec(QStringLiteral(
              "INSERT INTO \"会员表\" (\"会员类别\", \"账号\", \"姓名\", \"密码\", \"充值总额\", "
              "\"消费总额\", \"现金余额\", \"拥有积分\", \"联系电话\", \"有效性\") "
              "VALUES ('金卡', ?1, ?2, ?3, '500', '120', ?4, '36', '13800000000', '真')"),
          {card, name, PinHash, balance});
}

// A shop on the server with one of each thing the counter reads, and documents, held sales
// and summaries (kept by the sale) that must stay on the server.
void FillServer(Database &server) {
  // The helpers return an error text that is empty on success. qFatal ends the program on a
  // failure, so no test runs on a half-filled shop.
  const QString built = offline_till::Build(server, Year);
  if (!built.isEmpty()) qFatal("goods: %s", qPrintable(built));
  server.Exec(QStringLiteral("INSERT INTO \"活动表\" (\"活动名称\", \"活动类型\", \"活动范围\", "
                             "\"活动商品\", \"数值\", "
                             "\"优惠值\", \"开始日期\", \"结束日期\", \"状态\") VALUES "
                             "('周末特价', '特价', '商品', ?1, "
                             "'1', '4.5', '2026-01-01', '2026-12-31', '进行')"),
              {offline_till::ShopGoods[0].barcode});
  AddMember(server, QStringLiteral("M0001"), QStringLiteral("张'三"), QStringLiteral("88.5"));
  // A name with a backslash beside the one with a quote, and the smallest balance in cents, which
  // must be blanked just like a larger one.
  AddMember(server, QStringLiteral("M0002"), QStringLiteral("李\\四"), QStringLiteral("0.01"));
  // signingInWorksOnTheView signs in with this name and password, so they must change together.
  // The password is given twice, as the entry and its repetition.
  const QString account = operators::AddAccount(
      server, QStringLiteral("店主"), QStringLiteral("王店主"), QStringLiteral("secret123"),
      QStringLiteral("secret123"), QDateTime(QDate(Year, 1, 2), QTime(9, 0)));
  if (!account.isEmpty()) qFatal("account: %s", qPrintable(account));
  WriteShopSetting(server, QStringLiteral("会员/积分比例"), QStringLiteral("1"));
  ShopIdentity(server);
  // Thirty records less the one deleted next make the 29 that the tests expect. Further records
  // start at 30, so no barcode comes twice.
  AddLibraryRecords(server, 0, 30);
  // A record taken out leaves a gap in the numbering that the copy keeps.
  server.Exec(QStringLiteral("DELETE FROM \"商品基本信息2\" WHERE \"条码\" = ?1"),
              {LibraryBarcode(4)});

  // A fixed seed makes the same sale on each run, so a failure can be repeated.
  QRandomGenerator rng(7);
  sales::Sale sale = offline_till::RandomSale(rng, QDateTime(QDate(Year, 3, 4), QTime(10, 0)), 1);
  sale.number = SaleNumber(sale.time, 1);
  // This sale is there to be left behind: copyHoldsWhatTheCounterNeeds looks for year tables and
  // summaries on the server and wants none of them in the copy.
  const QString sold = sales::StoreSale(server, sale);
  if (!sold.isEmpty()) qFatal("sale: %s", qPrintable(sold));
  held::HeldSale waiting;
  waiting.tillId = TillId;
  waiting.till = QStringLiteral("收银台3");
  waiting.heldAt = QDateTime(QDate(Year, 3, 4), QTime(11, 0));
  waiting.totalAmount = QStringLiteral("5");
  waiting.lines = {{offline_till::ShopGoods[0].barcode,
                    QStringLiteral("货"),
                    QStringLiteral("个"),
                    {},
                    QStringLiteral("5"),
                    QStringLiteral("5"),
                    false,
                    QStringLiteral("1")}};
  // No id is asked for, since no test looks this sale up again; it only has to be missing from the
  // copy and the view.
  const QString heldStored = held::StoreHeldSale(server, waiting, nullptr);
  if (!heldStored.isEmpty()) qFatal("held: %s", qPrintable(heldStored));
}

// Every record of table with its place in table order.
Rows Records(Database &db, const QString &table, const QString &key = QStringLiteral("rowid")) {
  QStringList columns;
  for (const QString &column : db.Columns(table)) {
    if (column != key) columns.append(Quoted(column));
  }
  return db.Query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                      .arg(key, columns.join(','), Quoted(table)));
}

// The copy read as it stands (opening it the usual way would turn on its write-ahead log).
std::unique_ptr<Database> ReadCopy(const QString &path) {
  QString error;
  std::unique_ptr<Database> copy = SqliteDatabase::OpenAsItStands(path, &error);
  if (!copy) qFatal("copy: %s", qPrintable(error));
  return copy;
}

// Binding to port 0 lets the system pick a free port, and getsockname tells which. The socket
// never listens and is closed again, so a connection to that port is refused at once instead of
// waiting for a time limit.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Fully encoded, so special characters in the user name or password stay escaped and the text can
// be read as an address again.
QString WithPort(const QString &uri, int port) {
  QUrl url(uri);
  url.setPort(port);
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace

// Each test has a server shop and a directory of its own, so one may change prices or damage the
// copy without touching the next.
class CounterCopyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RequireTestServer(); }

  // Only the paths are set here; neither file exists yet. viewNeedsACopyAndAQueue depends on that,
  // and the other tests make what they need.
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_uri = FreshServerUri();
    QString error;
    m_server = Database::Connect(m_uri, &error);
    QVERIFY2(m_server, qPrintable(error));
    FillServer(*m_server);
    m_copyPath = m_dir->filePath(offline::CopyFileName);
    m_queuePath = m_dir->filePath(offline::QueueFileName);
  }

  // Runs after a failed test too. Dropping the directory deletes the copy and the queue with it.
  void cleanup() {
    m_server.reset();
    m_dir.reset();
  }

  void copyHoldsWhatTheCounterNeeds() {
    QHash<QString, offline::CopyProgress> told;
    // A later report for a table replaces the earlier one, so told ends with the last word on each
    // table, and done equal to total below means that it was finished.
    const QString refreshed = offline::RefreshCounterCopy(
        m_uri, {}, m_copyPath,
        [&](const offline::CopyProgress &progress) { told[progress.table] = progress; });
    QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    auto copy = ReadCopy(m_copyPath);

    // Everything but documents, summaries and held sales, record for record in table order.
    QStringList travelling;
    // Counted to make sure there was something to leave behind: with no summary on the server,
    // finding none in the copy would prove nothing.
    int summaries = 0;
    // What happened at the tills grows with every sale and stays on the server.
    const QStringList eventRecords = {ActionRecordsTable, PromotionSalesTable, LabelPrintsTable,
                                      OpenCountTable, OpenCountLinesTable, OpenShiftsTable,
                                      OfflineUploadsTable};
    for (const QString &table : m_server->Tables()) {
      if (IsSummaryTableName(table)) ++summaries;
      // A year's documents begin with the year, so the first four characters of such a name read
      // as a number like 2026, while a name such as 商品基本信息 gives 0.
      if (table.left(4).toInt() > 0 || IsSummaryTableName(table) || table == HeldSalesTable)
        continue;
      if (eventRecords.contains(table)) continue;
      travelling.append(table);
    }
    QVERIFY(summaries > 0);
    // Guards the filter above: a table it dropped by mistake would never be compared, and the loop
    // below would still pass.
    for (const QString &table :
         {QStringLiteral("商品基本信息"), QStringLiteral("库存表"), PromotionsTable,
          operators::AccountTable, operators::RoleTable, ShopSettingsTable}) {
      QVERIFY2(travelling.contains(table), qPrintable(table));
    }
    for (const QString &table : travelling) {
      QVERIFY2(copy->TableExists(table), qPrintable(table));
      // These two are compared further down, the members because two of their columns differ on
      // purpose, the library because it is ordered by its own number.
      if (table == MembersTableName() || table == BarcodeLibraryTable) continue;
      QCOMPARE(Records(*copy, table), Records(*m_server, table));
      QVERIFY2(told.contains(table), qPrintable(table));
      QCOMPARE(told[table].done, told[table].total);
      QCOMPARE(told[table].total, m_server->RecordCount(table));
    }
    QCOMPARE(Records(*copy, BarcodeLibraryTable, QStringLiteral("序号")),
             Records(*m_server, BarcodeLibraryTable, QStringLiteral("序号")));
    QCOMPARE(told[BarcodeLibraryTable].done, 29);
    // The other direction: the loop above shows that nothing is missing, this one goes by the
    // copy's own list of tables and shows that nothing extra came along.
    for (const QString &table : copy->Tables()) {
      QVERIFY2(table.left(4).toInt() == 0, qPrintable(table));
      QVERIFY2(!IsSummaryTableName(table), qPrintable(table));
    }
    QVERIFY(!copy->TableExists(HeldSalesTable));
    QVERIFY(!copy->TableExists(YearTableName(Year, SalesSuffix)));
    for (const QString &table : eventRecords) QVERIFY2(!copy->TableExists(table), qPrintable(table));

    // Member cards without their PIN hash and stored value; the rest as on the server.
    const Rows members = Records(*copy, MembersTableName());
    const Rows onServer = Records(*m_server, MembersTableName());
    QCOMPARE(members.size(), 2);
    // Records puts rowid before the table's columns, so the list gets the same extra entry and an
    // index found in it fits the rows.
    const QStringList columns =
        QStringList{QStringLiteral("rowid")} + copy->Columns(MembersTableName());
    const int pin = int(columns.indexOf(QStringLiteral("密码")));
    const int balance = int(columns.indexOf(QStringLiteral("现金余额")));
    for (int r = 0; r < members.size(); ++r) {
      // An empty and a null QString compare equal, so this accepts the value blanked either way.
      QCOMPARE(members[r][pin], QString());
      QCOMPARE(members[r][balance], QString());
      // The server still has the hash, so the blank comes from the copying and the refresh did not
      // alter the members themselves.
      QCOMPARE(onServer[r][pin], PinHash);
      // The server's record with just the two columns blanked: comparing the whole row shows that
      // totals, points and telephone number arrived unchanged.
      Row expected = onServer[r];
      expected[pin].clear();
      expected[balance].clear();
      QCOMPARE(members[r], expected);
    }
    // The accounts whole: their password hashes sign an operator in offline.
    QVERIFY(
        copy->Scalar(QStringLiteral("SELECT \"密码\" FROM \"注册信息\" WHERE \"账号\" = '店主'"))
            .startsWith(QStringLiteral("$argon2id$")));

    // Found by barcode as quickly as on the server; only its owner may read the file; no
    // write-ahead log that a later copy put in its place could be mixed with.
    QVERIFY(!copy->Scalar(QStringLiteral(
                              "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"),
                          {QStringLiteral("索引_库存表_条码")})
                 .isEmpty());
    QCOMPARE(copy->Scalar(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(m_copyPath).constData(), &status), 0);
    // The mask removes the file type from st_mode and leaves the permission bits.
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    // The name of the new file while it is being made; nothing may remain under it after a
    // refresh.
    QVERIFY(!QFileInfo::exists(m_copyPath + QStringLiteral(".新")));
  }

  void secondRefreshShowsTheServerNow() {
    QString refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    // The changes that follow cover a record altered, one added, one removed and a table emptied,
    // since a refresh that only added or replaced records would miss the last two.
    const QString barcode = offline_till::ShopGoods[1].barcode;
    m_server->Exec(QStringLiteral("UPDATE \"库存表\" SET \"售价\" = '3.8' WHERE \"条码\" = ?1"),
                   {barcode});
    m_server->Exec(
        QStringLiteral("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"售价\", \"数量\") "
                       "VALUES ('6900000000059', '新到货', '7', '10')"));
    m_server->Exec(QStringLiteral("DELETE FROM \"会员表\" WHERE \"账号\" = 'M0002'"));
    m_server->Exec(QStringLiteral("DELETE FROM \"活动表\""));
    // A library record changed in place keeps the library's count and last number: the copy
    // keeps the library it has.
    m_server->Exec(
        QStringLiteral("UPDATE \"商品基本信息2\" SET \"名称\" = '改名' WHERE \"条码\" = ?1"),
        {LibraryBarcode(0)});

    refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    {
      // The block closes the copy before the next refresh puts a new file in its place.
      auto copy = ReadCopy(m_copyPath);
      QCOMPARE(Records(*copy, QStringLiteral("库存表")),
               Records(*m_server, QStringLiteral("库存表")));
      QCOMPARE(copy->Scalar(QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1"),
                            {barcode}),
               QStringLiteral("3.8"));
      QCOMPARE(copy->Query(QStringLiteral("SELECT \"账号\" FROM \"会员表\"")),
               Rows{{QStringLiteral("M0001")}});
      QCOMPARE(copy->RecordCount(PromotionsTable), 0);
      QCOMPARE(copy->RecordCount(BarcodeLibraryTable), 29);
      // The old name shows that the library was carried over from the last copy: read from the
      // server it would be 改名.
      QCOMPARE(
          copy->Scalar(QStringLiteral("SELECT \"名称\" FROM \"商品基本信息2\" WHERE \"条码\" = ?1"),
                       {LibraryBarcode(0)}),
          QStringLiteral("条码库'货\\品0"));
    }

    // Records imported: the whole library comes again.
    AddLibraryRecords(*m_server, 30, 3);
    // The count has gone from 29 to 32, so the library is read anew. The comparison below covers
    // the record renamed earlier as well, whose new name must arrive now.
    refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    auto copy = ReadCopy(m_copyPath);
    QCOMPARE(Records(*copy, BarcodeLibraryTable, QStringLiteral("序号")),
             Records(*m_server, BarcodeLibraryTable, QStringLiteral("序号")));
  }

  // An old copy whose pages are damaged is no source for the library: it comes from the
  // server, and the new copy is whole.
  void damagedOldCopyIsNotCarriedOver() {
    QString refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    {
      // The file is closed at the end of this block, so the damage is on disk before the refresh
      // looks at it.
      QFile file(m_copyPath);
      QVERIFY(file.open(QIODevice::ReadWrite));
      const qint64 size = file.size();
      // The start of the file with the SQLite header stays and the size does not change, so the
      // file still looks like a database from outside; the damage shows only when later pages are
      // read.
      QVERIFY(file.seek(4096));
      file.write(QByteArray(int(size - 4096), '\xff'));
    }
    refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    auto copy = ReadCopy(m_copyPath);
    // SQLite answers with the single row ok when it finds nothing wrong, so damage carried over
    // would show here.
    QCOMPARE(copy->Scalar(QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    QCOMPARE(Records(*copy, BarcodeLibraryTable, QStringLiteral("序号")),
             Records(*m_server, BarcodeLibraryTable, QStringLiteral("序号")));
    QCOMPARE(Records(*copy, QStringLiteral("库存表")),
             Records(*m_server, QStringLiteral("库存表")));
  }

  // A refresh that cannot be made, before it starts or half-way, leaves the last copy as it
  // was and says why.
  void failedRefreshLeavesTheOldCopy_data() {
    QTest::addColumn<bool>("halfWay");
    QTest::addColumn<QString>("reason");
    QTest::newRow("server not there") << false << QStringLiteral("无法连接数据库服务器");
    QTest::newRow("link silent half-way") << true << QStringLiteral("数据读取失败");
  }
  // Each row starts from a good copy, changes the server and then lets the second refresh fail, so
  // both a lost and a half-updated copy would be noticed.
  void failedRefreshLeavesTheOldCopy() {
    QFETCH(bool, halfWay);
    QFETCH(QString, reason);
    const QString first = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    QVERIFY2(first.isEmpty(), qPrintable(first));
    // Every price changes, so a refresh that went through after all could not produce the same
    // file.
    m_server->Exec(QStringLiteral("UPDATE \"库存表\" SET \"售价\" = '9.9'"));
    const QByteArray before = FileHash(m_copyPath);

    PlainRelay relay(QUrl(m_uri).port());
    ServerLimits limits;
    // Short limits, so the silent link is given up after seconds and the test does not sit through
    // the usual waiting time.
    limits.deadLinkSeconds = 2;
    limits.statementSeconds = 2;
    // Half-way the refresh goes through the relay and begins normally; otherwise it meets a port
    // where nobody listens and never gets a connection.
    const QString uri = halfWay ? ThroughRelay(m_uri, relay.Port()) : WithPort(m_uri, ClosedPort());
    bool silenced = false;
    QStringList tablesTold;
    const QString failed =
        offline::RefreshCounterCopy(uri, limits, m_copyPath, [&](const offline::CopyProgress &p) {
          // A table can be reported more than once but is counted once, so the link goes silent at
          // the first report of the fourth table.
          if (!tablesTold.contains(p.table)) tablesTold.append(p.table);
          // The link goes once a few tables are in the new file.
          if (halfWay && tablesTold.size() == 4 && !silenced) {
            silenced = true;
            relay.GoSilent();
          }
        });
    QVERIFY(failed.startsWith(QStringLiteral("离线副本未更新（仍用上次的副本）：")));
    QVERIFY2(failed.contains(reason), qPrintable(failed));
    // Proves that the half-way case really got as far as the fourth table; a refresh that failed
    // earlier would otherwise pass for it.
    QCOMPARE(silenced, halfWay);
    QCOMPARE(FileHash(m_copyPath), before);
    QVERIFY(!QFileInfo::exists(m_copyPath + QStringLiteral(".新")));
    // SQLite keeps its rollback journal beside the database under this ending; one left behind
    // could be taken for the journal of a later file of the same name.
    QVERIFY(!QFileInfo::exists(m_copyPath + QStringLiteral(".新-journal")));
    auto copy = ReadCopy(m_copyPath);
    // All prices on the server are 9.9 by now, so looking at the first record is enough.
    QVERIFY(copy->Scalar(QStringLiteral("SELECT \"售价\" FROM \"库存表\" ORDER BY rowid")) !=
            QStringLiteral("9.9"));
  }

  void viewReadsTheCopyAndTheQueuesHeldSales() {
    auto view = OpenView();
    QVERIFY(view);
    QCOMPARE(Records(*view, QStringLiteral("库存表")),
             Records(*m_server, QStringLiteral("库存表")));
    // The held sales are the queue's (copied there while online), not the server's.
    QVERIFY(held::HeldSalesOfTill(*view, TillId).isEmpty());

    held::HeldSale sale;
    sale.tillId = TillId;
    sale.till = QStringLiteral("收银台3");
    sale.heldAt = QDateTime(QDate(Year, 5, 6), QTime(14, 30));
    sale.totalAmount = QStringLiteral("7");
    sale.lines = {{offline_till::ShopGoods[1].barcode,
                   QStringLiteral("货"),
                   QStringLiteral("个"),
                   {},
                   QStringLiteral("3.5"),
                   QStringLiteral("3.5"),
                   false,
                   QStringLiteral("2")}};
    QString id;
    // The sale has no id yet, so storing it makes a new one and hands it back in id.
    QCOMPARE(held::StoreHeldSale(*view, sale, &id), QString());
    const QList<held::HeldSale> stored = held::HeldSalesOfTill(*view, TillId);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].id, id);
    QCOMPARE(stored[0].lines.size(), 1);
    QCOMPARE(NotedChanges(), QStringList{id});
    // With the id set, storing again replaces the held sale instead of adding a second.
    sale.id = id;
    sale.totalAmount = QStringLiteral("10.5");
    QCOMPARE(held::StoreHeldSale(*view, sale, &id), QString());
    QCOMPARE(held::ReadHeldSale(*view, id)->totalAmount, QStringLiteral("10.5"));
    QCOMPARE(held::DropHeldSale(*view, id), QString());
    QVERIFY(held::HeldSalesOfTill(*view, TillId).isEmpty());
    // Stored, replaced and dropped, the sale is noted once: the queue keeps one note for an id,
    // and the note outlives the sale so that its removal is known too.
    QCOMPARE(NotedChanges(), QStringList{id});
    // No second connection beside the view: it would read without the queue and write freely.
    QVERIFY(view->OpenReader() == nullptr);
  }

  // script chooses between ExecScript and Exec. Both are ways into the database, so the new table
  // is tried through each.
  void viewRefusesEveryOtherWrite_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("script");
    QTest::newRow("stock changed")
        << QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '0'") << false;
    QTest::newRow("stock added") << QStringLiteral("INSERT INTO \"库存表\" (\"条码\") VALUES ('1')")
                                 << false;
    QTest::newRow("member removed") << QStringLiteral("DELETE FROM \"会员表\"") << false;
    QTest::newRow("shop setting changed")
        << QStringLiteral("UPDATE \"店铺设置\" SET \"值\" = '9'") << false;
    QTest::newRow("new table") << QStringLiteral("CREATE TABLE \"新表\" (\"a\" text)") << false;
    QTest::newRow("new table by script")
        << QStringLiteral("CREATE TABLE \"新表\" (\"a\" text)") << true;
    QTest::newRow("temporary table")
        << QStringLiteral("CREATE TEMP TABLE \"临时\" (\"a\" text)") << false;
    QTest::newRow("new index") << QStringLiteral("CREATE INDEX \"新索引\" ON \"库存表\" (\"售价\")")
                               << false;
    QTest::newRow("table dropped") << QStringLiteral("DROP TABLE \"库存表\"") << false;
    QTest::newRow("held sales dropped") << QStringLiteral("DROP TABLE \"挂单\"") << true;
    QTest::newRow("column added") << QStringLiteral("ALTER TABLE \"库存表\" ADD COLUMN \"b\" text")
                                  << false;
    QTest::newRow("trigger") << QStringLiteral(
                                    "CREATE TRIGGER \"t\" AFTER INSERT ON \"库存表\" BEGIN "
                                    "DELETE FROM \"会员表\"; END")
                             << true;
    // queue is the name under which the view has the queue file attached. Writes to held sales are
    // let through, but a trigger there could change other records behind them.
    QTest::newRow("trigger in the queue") << QStringLiteral(
                                                 "CREATE TRIGGER \"queue\".\"t\" AFTER INSERT ON "
                                                 "\"挂单\" BEGIN DELETE FROM \"挂单改动\"; END")
                                          << true;
    QTest::newRow("queued sales changed")
        << QStringLiteral("DELETE FROM \"queue\".\"离线销售\"") << false;
    QTest::newRow("queue detached") << QStringLiteral("DETACH DATABASE \"queue\"") << true;
    QTest::newRow("other file attached")
        << QStringLiteral("ATTACH DATABASE '/tmp/kassimo-other.db' AS \"o\"") << true;
    QTest::newRow("journal switched") << QStringLiteral("PRAGMA journal_mode = WAL") << true;
    QTest::newRow("statistics") << QStringLiteral("ANALYZE") << true;
  }
  void viewRefusesEveryOtherWrite() {
    QFETCH(QString, sql);
    QFETCH(bool, script);
    auto view = OpenView();
    QVERIFY(view);
    // Taken once the view is open, so only what the statement does can make a difference.
    const QByteArray before = FileHash(m_copyPath);
    try {
      if (script) {
        view->ExecScript(sql);
      } else {
        view->Exec(sql);
      }
      QFAIL("the write was not refused");
    } catch (const DbError &e) {
      // The exact text matters: a mistyped statement or a missing table would raise a DbError as
      // well, without any write having been refused.
      QCOMPARE(e.message(), offline::OfflineWriteRefused);
    }
    QCOMPARE(view->RecordCount(QStringLiteral("库存表")),
             m_server->RecordCount(QStringLiteral("库存表")));
    QVERIFY(view->TableExists(QStringLiteral("库存表")));
    QVERIFY(!view->TableExists(QStringLiteral("新表")));
    // The held sales sit in the queue, which the file hash below does not cover; their table must
    // still be there with its columns.
    QCOMPARE(view->Columns(HeldSalesTable).size(), 11);
    // Closed before hashing, so anything written on closing would be seen too.
    view.reset();
    QCOMPARE(FileHash(m_copyPath), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/kassimo-other.db")));
  }

  // Signing in offline works on the copy's accounts: a wrong password is counted there (until
  // the next copy brings the server's), the right one signs in.
  void signingInWorksOnTheView() {
    auto view = OpenView();
    QVERIFY(view);
    const QDateTime moment(QDate(Year, 5, 6), QTime(14, 30));
    const operators::LoginResult wrong =
        operators::LogIn(*view, QStringLiteral("店主"), QStringLiteral("wrong"), false, moment);
    QVERIFY(!wrong.ok);
    QVERIFY2(wrong.message.contains(QStringLiteral("再输错")), qPrintable(wrong.message));
    // The same moment as the wrong try, so no waiting time can have passed in between: a single
    // mistake must not lock the account.
    const operators::LoginResult right =
        operators::LogIn(*view, QStringLiteral("店主"), QStringLiteral("secret123"), false, moment);
    QVERIFY2(right.ok, qPrintable(right.message));
  }

  // A sale's work in one transaction that reaches a refused write lands not at all: its
  // held sale is not kept either.
  void refusedWriteTakesBackTheWholeTransaction() {
    auto view = OpenView();
    QVERIFY(view);
    held::HeldSale sale;
    sale.tillId = TillId;
    sale.heldAt = QDateTime(QDate(Year, 5, 6), QTime(14, 30));
    sale.lines = {{offline_till::ShopGoods[0].barcode,
                   QStringLiteral("货"),
                   QStringLiteral("个"),
                   {},
                   QStringLiteral("5"),
                   QStringLiteral("5"),
                   false,
                   QStringLiteral("1")}};
    QString id;
    QCOMPARE(held::StoreHeldSale(*view, sale, &id), QString());
    // The allowed write comes first, so there is something to take back when the second is
    // refused. RunInTransaction returns the error text, and the held sale must then be found
    // again.
    const QString failure = RunInTransaction(*view, [&] {
      held::RemoveHeldRecord(*view, id);
      view->Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '0'"));
    });
    QCOMPARE(failure, offline::OfflineWriteRefused);
    QVERIFY(held::ReadHeldSale(*view, id).has_value());
  }

  void viewNeedsACopyAndAQueue_data() {
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("queue");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no copy yet") << false << true << QStringLiteral("本机还没有离线副本");
    QTest::newRow("no queue") << true << false << QStringLiteral("离线队列");
  }
  // init makes neither file, so whichever one a row leaves out is truly missing, and the error
  // must name that one.
  void viewNeedsACopyAndAQueue() {
    QFETCH(bool, copy);
    QFETCH(bool, queue);
    QFETCH(QString, reason);
    if (copy) {
      const QString refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
      QVERIFY2(refreshed.isEmpty(), qPrintable(refreshed));
    }
    if (queue) QVERIFY(MakeQueue());
    QString error;
    QVERIFY(offline::OpenCounterView(m_copyPath, m_queuePath, &error) == nullptr);
    QVERIFY2(error.contains(reason), qPrintable(error));
  }

  // A file that is no counter's copy (here: the queue itself) is not taken for one.
  void viewRefusesAFileThatIsNoCopy() {
    QVERIFY(MakeQueue());
    QString error;
    // The queue is a sound database that opens without trouble, so the refusal has to come from
    // looking at what the file holds.
    QVERIFY(offline::OpenCounterView(m_queuePath, m_queuePath, &error) == nullptr);
    QVERIFY2(error.contains(QStringLiteral("不是离线副本")), qPrintable(error));
  }

  void serverAnswers() {
    QVERIFY(offline::ServerAnswers(m_uri, 3));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!offline::ServerAnswers(WithPort(m_uri, ClosedPort()), 3));
    // A refused connection must be reported without using up the limit of 3 seconds.
    QVERIFY(clock.elapsed() < 3000);
  }

  // A link that takes what is sent and never answers: the look gives up within its limit.
  void silentServerAnswersNotWithinTheLimit() {
    PlainRelay relay(QUrl(m_uri).port());
    const QString uri = ThroughRelay(m_uri, relay.Port());
    // Shows first that the relay carries an answer; otherwise the failure below could come from a
    // relay that never worked.
    QVERIFY(offline::ServerAnswers(uri, 3));
    relay.GoSilent();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!offline::ServerAnswers(uri, 2));
    // With a limit of 2 seconds, at least 1500 ms shows that the look really waited and was not
    // refused at once, and less than 3000 ms that it kept to the limit.
    QVERIFY2(clock.elapsed() >= 1500 && clock.elapsed() < 3000,
             qPrintable(QString::number(clock.elapsed())));
  }

 private:
  static QString MembersTableName() { return QStringLiteral("会员表"); }

  // Opening a queue that does not exist creates it, tied to this shop and till. The queue object
  // goes at the end of the function; the file stays for the view.
  bool MakeQueue() {
    QString error;
    auto queue = offline::SaleQueue::Open(m_queuePath, ShopIdentity(*m_server), TillId, &error);
    if (!queue) qWarning("queue: %s", qPrintable(error));
    return queue != nullptr;
  }

  // Returns null when the queue or the view cannot be had, so callers check the result. A failed
  // refresh only prints a warning here, and the missing copy then makes opening the view fail.
  std::unique_ptr<Database> OpenView() {
    const QString refreshed = offline::RefreshCounterCopy(m_uri, {}, m_copyPath);
    if (!refreshed.isEmpty()) qWarning("copy: %s", qPrintable(refreshed));
    if (!MakeQueue()) return nullptr;
    QString error;
    auto view = offline::OpenCounterView(m_copyPath, m_queuePath, &error);
    if (!view) qWarning("view: %s", qPrintable(error));
    return view;
  }

  // The held sales the queue file noted as changed.
  QStringList NotedChanges() {
    QString error;
    auto queue = Database::Open(m_queuePath, &error, false);
    QStringList ids;
    for (const Row &row : queue->Query(QStringLiteral("SELECT \"挂单号\" FROM ") +
                                       Quoted(offline::HeldChangesTable))) {
      ids.append(row.value(0));
    }
    return ids;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_uri;
  // A connection apart from the one a refresh opens, used to change the shop and to read what the
  // copy should hold.
  std::unique_ptr<Database> m_server;
  QString m_copyPath;
  QString m_queuePath;
};

// No window is needed, so a core application will do. The moc output is included after it because
// the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(CounterCopyTest)
#include "tst_counter_copy.moc"
