#include <QTabWidget>
#include <QtTest>

#include "fresh_database_helper.h"
#include "own_server_helper.h"
#include "sales_gui_helper.h"
#include "server_dump_helper.h"
#include "store/ini_file.h"
#include "store/server_limits.h"
#include "store/shop.h"
#include "tcp_relay_helper.h"

using namespace sales_gui;

// A till whose server goes away keeps selling from its copy: a banner says so, every sale
// goes into the offline queue, whatever is not selling is refused, and once the server is back
// the queue goes up, each sale stored once, under a number no other till can have.
namespace {

class PlainRelay : public TcpRelay {
 public:
  explicit PlainRelay(int serverPort) : TcpRelay(serverPort) { Start(); }
};

// Short limits, so a dead link is found within seconds.
void ShortLimits(GuiHarness &h) {
  const QString config = h.FilePath(QStringLiteral("config.ini"));
  store::WriteIni(config, store::RunSection, store::DeadLinkKey, QStringLiteral("2"));
  store::WriteIni(config, store::RunSection, store::StatementKey, QStringLiteral("3"));
  store::WriteIni(config, store::RunSection, store::LockWaitKey, QStringLiteral("2"));
}

void StartOn(GuiHarness &h, const QString &uri) {
  h.ChooseDatabaseYourself();
  qputenv("KASSIMO_DATABASE", uri.toUtf8());
  ShortLimits(h);
  h.Start();
}

QLabel *Banner(GuiHarness &h) { return h.Find<QLabel>(QStringLiteral("离线横幅")); }

// The counter's copy is made a moment after start-up, in the background.
void WaitForCopy(GuiHarness &h) {
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(h.FilePath(QStringLiteral("离线副本.db"))).size() > 0, 20000);
  // Its held sales follow on the window's thread once the copy is in place.
  QTest::qWait(300);
}

// A server of the test's own, and a till on it selling 铅笔 (30 in stock) with its copy made.
void StartWithPencils(OwnServer &server, GuiHarness &h) {
  QCOMPARE(server.Start(), QString());
  StartOn(h, server.Uri());
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "30"}});
  WaitForCopy(h);
}

void SellOne(GuiHarness &h, const QString &barcode) {
  Scan(h, barcode);
  h.Click(QStringLiteral("按钮2"));
}

std::unique_ptr<store::Database> Look(const QString &uri) {
  QString error;
  auto db = store::Database::Connect(uri, &error);
  if (!db) qFatal("cannot look at the server: %s", qPrintable(error));
  return db;
}

void SaveShot(GuiHarness &h, const QString &name) {
  const QString dir = qEnvironmentVariable("KASSIMO_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QCoreApplication::processEvents();
  h.Window().grab().save(QDir(dir).filePath(name));
}

}  // namespace

class OfflineSellingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanup() { qunsetenv("KASSIMO_DATABASE"); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void serverStoppedTheTillSellsOnAndUploadsEachSaleOnce() {
    OwnServer server;
    QCOMPARE(server.Start(), QString());
    GuiHarness h;
    StartOn(h, server.Uri());
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "30"}});
    AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "4.00"}, {"数量", "100"}});
    WaitForCopy(h);
    SellOne(h, "A");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));

    QCOMPARE(server.Control(QStringLiteral("stop")), QString());
    // The first scan finds the server gone and its goods in the copy.
    Scan(h, "A");
    QCOMPARE(Lines(h), 1);
    QTRY_VERIFY(Banner(h)->isVisible());
    QCOMPARE(Banner(h)->text(), QStringLiteral("离线销售中：0 单待上传"));
    h.Click(QStringLiteral("按钮2"));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")) &&
                 h.StatusText().contains(QStringLiteral("离线销售，单号2019010509L1001")),
             qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 0);
    QCOMPARE(Label(h, QStringLiteral("透明标签2")), QStringLiteral("2019010509L1002"));
    // 50 sales in all: 30 of 铅笔, of which only 29 are left, so its stock goes below zero.
    for (int sale = 2; sale <= 50; ++sale) {
      Scan(h, sale <= 30 ? "A" : "B");
      if (sale % 7 == 0) Scan(h, "B");
      h.Click(QStringLiteral("按钮2"));
      QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")), qPrintable(h.StatusText()));
    }
    QCOMPARE(Banner(h)->text(), QStringLiteral("离线销售中：50 单待上传"));
    SaveShot(h, QStringLiteral("offline-banner.png"));

    // What is not selling waits for the server, and says so.
    h.Click(QStringLiteral("退货按钮"));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：离线销售中")), qPrintable(h.StatusText()));

    QCOMPARE(server.Control(QStringLiteral("start")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!Banner(h)->isVisible(), 60000);
    auto look = Look(server.Uri());
    const store::Rows sales = look->Query(QStringLiteral("SELECT \"自动单号\" FROM \"2019出库单\" ORDER BY rowid"));
    QCOMPARE(sales.size(), 51);
    QSet<QString> numbers;
    for (const store::Row &row : sales) numbers.insert(row[0]);
    QCOMPARE(numbers.size(), 51);
    QCOMPARE(sales[1][0], QStringLiteral("2019010509L1001"));
    QCOMPARE(sales[50][0], QStringLiteral("2019010509L1050"));
    QCOMPARE(look->RecordCount(QStringLiteral("离线销售上传")), 50);
    // 1 online and 30 offline of 铅笔 out of 30; 7 of 本子 alongside, 20 alone.
    QCOMPARE(look->Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = 'A'")),
             QStringLiteral("-1"));
    QCOMPARE(look->Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = 'B'")),
             QStringLiteral("73"));

    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：数据库服务器已恢复，离线销售50单已全部上传。")) &&
                 h.StatusText().contains(QStringLiteral("库存已低于零：铅笔")),
             qPrintable(h.StatusText()));

    // Online again: the next sale is an ordinary one.
    SellOne(h, "B");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(look->RecordCount(QStringLiteral("2019出库单")), 52);
  }

  // The shop's power came back and the till is up before the server: it starts offline from
  // its copy, says why, sells, and uploads once the server answers. A till that never reached
  // its server has no copy, and says that it cannot sell offline.
  void tillStartedWhileTheServerIsAwaySellsOffline() {
    OwnServer server;
    GuiHarness h;
    StartWithPencils(server, h);
    h.Close();
    QCOMPARE(server.Control(QStringLiteral("stop")), QString());
    h.Restart();
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：连不上数据库服务器（")) &&
                 h.StatusText().contains(QStringLiteral("本机离线销售中")),
             qPrintable(h.StatusText()));
    QVERIFY(Banner(h)->isVisible());
    QCOMPARE(Label(h, QStringLiteral("透明标签2")), QStringLiteral("2019010509L1001"));
    SellOne(h, "A");
    SellOne(h, "A");
    QCOMPARE(Banner(h)->text(), QStringLiteral("离线销售中：2 单待上传"));
    h.Click(QStringLiteral("退货按钮"));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：离线销售中")), qPrintable(h.StatusText()));
    QCOMPARE(server.Control(QStringLiteral("start")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!Banner(h)->isVisible(), 60000);
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：数据库服务器已恢复，离线销售2单已全部上传。")),
             qPrintable(h.StatusText()));
    auto look = Look(server.Uri());
    QCOMPARE(look->RecordCount(QStringLiteral("2019出库单")), 2);
    QCOMPARE(look->Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = 'A'")),
             QStringLiteral("28"));
    // Online again from here: an ordinary sale, and the server's own work is allowed.
    SellOne(h, "A");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
  }

  // A queue file damaged while it held a sale: named at start-up, kept as it is, and the till
  // refuses to sell offline rather than start a queue beside it.
  void damagedQueueIsNamedAndNothingIsSoldOffline() {
    OwnServer server;
    GuiHarness h;
    StartWithPencils(server, h);
    h.Close();
    const QString queue = h.FilePath(QStringLiteral("离线队列.db"));
    {
      QFile file(queue);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.size() > 4096);
      file.seek(4096);
      file.write(QByteArray(4096, '\x5a'));
    }
    const QByteArray damaged = [&] {
      QFile file(queue);
      file.open(QIODevice::ReadOnly);
      return file.readAll();
    }();
    h.Restart();
    QVERIFY2(h.StatusText().contains(QStringLiteral("错误：离线队列文件")), qPrintable(h.StatusText()));
    Scan(h, "A");
    QCOMPARE(server.Control(QStringLiteral("stop")), QString());
    h.Click(QStringLiteral("按钮2"));
    QTRY_VERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) &&
                     h.StatusText().contains(QStringLiteral("不能离线销售：离线队列文件")),
                 qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 1);
    QVERIFY(!Banner(h)->isVisible());
    h.Close();
    QFile file(queue);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damaged);
  }

  // Switched off on the settings page: a till whose server is gone fails as it always did,
  // and keeps the sale on the counter.
  void switchedOffTheTillDoesNotSellOffline() {
    OwnServer server;
    GuiHarness h;
    StartWithPencils(server, h);
    h.Click(QStringLiteral("按钮10"));
    auto *on = h.Find<QCheckBox>(QStringLiteral("离线销售启用"));
    QVERIFY(on->isChecked());
    // It stands in the 数据库 section, as this till's setting.
    auto *sections = h.Find<QTabWidget>(QStringLiteral("设置分区"));
    QVERIFY(sections->widget(sections->currentIndex()) != nullptr);
    sections->setCurrentWidget(h.Find<QWidget>(QStringLiteral("设置分区数据库")));
    QVERIFY(on->isVisibleTo(sections->currentWidget()));
    SaveShot(h, QStringLiteral("offline-settings.png"));
    on->setChecked(false);
    h.Click(QStringLiteral("离线销售保存"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：离线销售已关闭：服务器连不上时本机不能收银。"));
    h.Click(QStringLiteral("图形按钮1"));
    Scan(h, "A");
    QCOMPARE(server.Control(QStringLiteral("stop")), QString());
    h.Click(QStringLiteral("按钮2"));
    QTRY_VERIFY2(h.StatusText().contains(QStringLiteral("不能离线销售：本机没有启用离线销售")),
                 qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 1);
    QVERIFY(!Banner(h)->isVisible());
  }

  // A held sale is held and recalled offline; what changed goes up with the sales.
  void heldSalesWorkOfflineAndFollowTheUpload() {
    OwnServer server;
    GuiHarness h;
    StartWithPencils(server, h);
    QCOMPARE(server.Control(QStringLiteral("stop")), QString());
    Scan(h, "A");
    Scan(h, "A");
    QTRY_VERIFY(Banner(h)->isVisible());
    h.Click(QStringLiteral("挂单按钮"));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：")), qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 0);
    SellOne(h, "A");
    Scan(h, "A");
    h.Click(QStringLiteral("挂单按钮"));
    QCOMPARE(server.Control(QStringLiteral("start")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!Banner(h)->isVisible(), 60000);
    auto look = Look(server.Uri());
    QCOMPARE(look->RecordCount(QStringLiteral("挂单")), 2);
    QCOMPARE(look->RecordCount(QStringLiteral("2019出库单")), 1);
  }

  // A cable cut somewhere beyond the till: nothing answers, nobody is told. The till goes
  // offline within its limits and comes back once the link does.
  void silentLinkTakesTheTillOfflineWithinItsLimits() {
    const QString uri = FreshServerDatabaseUri(QStringLiteral("public"));
    PlainRelay relay(QUrl(uri).port());
    GuiHarness h;
    StartOn(h, ThroughRelay(uri, relay.Port()));
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "30"}});
    WaitForCopy(h);
    relay.GoSilent();
    QElapsedTimer clock;
    clock.start();
    Scan(h, "A");
    QTRY_VERIFY_WITH_TIMEOUT(Banner(h)->isVisible(), 20000);
    // The statement limit and the dead-link limit, with room for a busy machine.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(Lines(h), 1);
    h.Click(QStringLiteral("按钮2"));
    SellOne(h, "A");
    SellOne(h, "A");
    QCOMPARE(Banner(h)->text(), QStringLiteral("离线销售中：3 单待上传"));
    relay.ComeBack();
    QTRY_VERIFY_WITH_TIMEOUT(!Banner(h)->isVisible(), 60000);
    auto look = Look(uri);
    QCOMPARE(look->RecordCount(QStringLiteral("2019出库单")), 3);
    QCOMPARE(look->Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = 'A'")),
             QStringLiteral("27"));
  }

  // Two tills offline at once: their numbers never meet, and both queues arrive whole.
  void twoTillsOfflineAtOnceKeepTheirOwnNumbers() {
    OwnServer server;
    QCOMPARE(server.Start(), QString());
    GuiHarness first;
    StartOn(first, server.Uri());
    AddStock(first, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "30"}});
    GuiHarness second;
    StartOn(second, server.Uri());
    WaitForCopy(first);
    WaitForCopy(second);
    QCOMPARE(server.Control(QStringLiteral("stop")), QString());
    for (int sale = 0; sale < 5; ++sale) {
      SellOne(first, "A");
      SellOne(second, "A");
    }
    QTRY_VERIFY(Banner(first)->isVisible());
    QCOMPARE(Banner(first)->text(), QStringLiteral("离线销售中：5 单待上传"));
    QCOMPARE(Banner(second)->text(), QStringLiteral("离线销售中：5 单待上传"));
    QCOMPARE(server.Control(QStringLiteral("start")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!Banner(first)->isVisible() && !Banner(second)->isVisible(), 60000);
    auto look = Look(server.Uri());
    const store::Rows sales = look->Query(QStringLiteral("SELECT \"自动单号\" FROM \"2019出库单\""));
    QCOMPARE(sales.size(), 10);
    QSet<QString> numbers;
    for (const store::Row &row : sales) numbers.insert(row[0]);
    QCOMPARE(numbers.size(), 10);
    QVERIFY(numbers.contains(QStringLiteral("2019010509L1005")));
    QVERIFY(numbers.contains(QStringLiteral("2019010509L2005")));
    QCOMPARE(look->Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = 'A'")),
             QStringLiteral("20"));
  }
};

QTEST_MAIN(OfflineSellingTest)
#include "tst_offline_selling.moc"
