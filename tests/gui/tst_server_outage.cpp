#include <QtTest>

#include "fresh_database_helper.h"
#include "sales_gui_helper.h"
#include "server_dump_helper.h"
#include "store/ini_file.h"
#include "store/server_limits.h"
#include "store/shop.h"

using namespace sales_gui;

// A till whose server goes away in the middle of the day: the cashier is told why, the sale
// stays on the counter, and the same click stores it once the server is back.
namespace {

// Keeps every till out of the database, and drops the connections it has.
void ShutOut(const QString &database) {
  store::Database *admin = TestServerAdmin(nullptr);
  admin->Exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(database));
  admin->Query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                              "WHERE datname = ?1"),
               {database});
  QThread::msleep(100);
}
void LetIn(const QString &database) {
  TestServerAdmin(nullptr)->Exec(
      QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(database));
}

}  // namespace

class ServerOutageTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void checkoutWhileTheServerIsGoneKeepsTheSaleForTheSameClick() {
    const QString uri = FreshServerDatabaseUri(QStringLiteral("public"));
    const QString database = QUrl(uri).path().mid(1);
    GuiHarness h;
    h.ChooseDatabaseYourself();
    qputenv("KASSIMO_DATABASE", uri.toUtf8());
    h.Start();
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    Scan(h, "A");
    Scan(h, "A");
    ShutOut(database);
    h.Click("按钮2");
    // The reason names the server, so the cashier knows what to check.
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) &&
                 h.StatusText().contains(QStringLiteral("kassimo@127.0.0.1:")),
             qPrintable(h.StatusText()));
    QVERIFY(!h.StatusText().contains(QUrl(uri).password()));
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("5"));
    LetIn(database);
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(Lines(h), 0);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList{"8"});
  }

  // Another till is in the middle of saving the same goods: the window keeps painting and
  // says it waits for the other till, gives up within this till's limit with the reason, and
  // keeps the sale for the same click. A limit mistyped in config.ini is told at start-up.
  void checkoutWaitingForAnotherTillSaysSoAndGivesUpInTime() {
    const QString uri = FreshServerDatabaseUri(QStringLiteral("public"));
    GuiHarness h;
    h.ChooseDatabaseYourself();
    qputenv("KASSIMO_DATABASE", uri.toUtf8());
    const QString config = h.FilePath(QStringLiteral("config.ini"));
    store::WriteIni(config, store::RunSection, store::LockWaitKey, QStringLiteral("2"));
    store::WriteIni(config, store::RunSection, store::StatementKey, QStringLiteral("半分钟"));
    h.Start();
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：config.ini 中 [运行环境] 的“语句限时秒数”")) &&
                 h.StatusText().contains(QStringLiteral("（现为“半分钟”），已按默认的 30 秒执行。")),
             qPrintable(h.StatusText()));
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    Scan(h, "A");

    QString error;
    auto otherTill = store::Database::Connect(uri, &error);
    QVERIFY2(otherTill, qPrintable(error));
    otherTill->Begin();
    otherTill->Exec("UPDATE \"库存表\" SET \"数量\" = \"数量\" WHERE \"条码\" = 'A'");

    QStringList shown;
    QTimer watch;
    watch.callOnTimeout([&] { shown.append(h.StatusText()); });
    watch.start(100);
    QElapsedTimer clock;
    clock.start();
    h.Click("按钮2");
    watch.stop();
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(std::any_of(shown.cbegin(), shown.cend(),
                         [](const QString &text) { return text.contains(QStringLiteral("等待其他收银台…")); }),
             qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) &&
                 h.StatusText().contains(QStringLiteral("等待其他收银台超过2秒")),
             qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 1);

    otherTill->Rollback();
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList{"9"});
  }
};

QTEST_MAIN(ServerOutageTest)
#include "tst_server_outage.moc"
