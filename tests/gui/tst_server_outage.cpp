#include <QtTest>

#include "fresh_database_helper.h"
#include "sales_gui_helper.h"
#include "server_dump_helper.h"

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
};

QTEST_MAIN(ServerOutageTest)
#include "tst_server_outage.moc"
