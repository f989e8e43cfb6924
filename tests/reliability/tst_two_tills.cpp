/*
 * Runs two copies of this program as tills against one fresh server database and then checks the
 * books they leave. The test process creates the tables and stocks ten goods, starts both copies
 * with the till flag and the server's address, and waits for them to exit. The copies share
 * nothing but the database; their exit codes and error output are all they report back. The checks
 * afterwards compare headers with lines, stock with quantities sold, and the count of distinct
 * numbers with the count of sales.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include "fresh_database_helper.h"
#include "sales/checkout.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

// Two tills check out at the same time against one server, each selling the same ten goods:
// every sale must be whole, every number its own, and the stock must fall by exactly what
// was sold.
namespace {

constexpr char TillFlag[] = "--till";
constexpr int SalesPerTill = 500;
// Large enough that no goods can run out: two tills x 500 sales x at most 5 lines x at most 8
// pieces is 40000.
constexpr int StartQuantity = 1000000;

// Pads k to two digits, so 3 gives 6900000000103, always 13 digits for the ten goods. The seeding,
// the tills and the final checks all build their barcodes here and so agree.
QString Barcode(int k) { return QStringLiteral("69000000001%1").arg(k, 2, 10, QLatin1Char('0')); }
QString NameOf(int k) { return QStringLiteral("货品%1").arg(k); }

// One till: the cashier's checkout, SalesPerTill times, as the sales page does it.
int RunTill(const QString &uri) {
  // The result becomes the exit code: 0 when all sales are stored, 1 at the first refused sale, 2
  // without a connection. The parent accepts only 0.
  QString error;
  auto db = store::Database::Connect(uri, &error);
  if (!db) {
    std::fprintf(stderr, "till cannot connect: %s\n", qPrintable(error));
    return 2;
  }
  // Seeded with the process id, so the two tills draw different sales.
  QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
  for (int n = 0; n < SalesPerTill; ++n) {
    sales::Sale sale;
    sale.time = store::Now();
    // The number is fetched before the sale is stored, so both tills can be between these two
    // steps at once; the distinct count at the end of the test covers that.
    sale.number = store::NextSaleNumber(*db, sale.time);
    int total = 0;
    // The upper bound of bounded is excluded: 1 to 5 lines here, and 1 to 8 pieces per line below.
    // The same goods may be drawn twice and then make two lines.
    const int lines = rng.bounded(1, 6);
    for (int i = 0; i < lines; ++i) {
      const int k = rng.bounded(10);
      const int quantity = rng.bounded(1, 9);
      total += quantity;
      sale.lines.append({Barcode(k), NameOf(k), QStringLiteral("个"), QString(), QStringLiteral("5"),
                         store::IntegerText(quantity), store::IntegerText(quantity * 5)});
    }
    sale.totalQuantity = store::IntegerText(total);
    sale.totalAmount = store::IntegerText(total * 5);
    const QString failure = sales::StoreSale(*db, sale);
    if (!failure.isEmpty()) {
      std::fprintf(stderr, "sale %d failed: %s\n", n, qPrintable(failure));
      return 1;
    }
  }
  return 0;
}

}  // namespace

class TwoTillsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void twoTillsSellTheSameGoodsAtOnce() {
    const QString uri = FreshServerUri();
    QString error;
    auto db = store::Database::Connect(uri, &error);
    QVERIFY2(db, qPrintable(error));
    const int year = store::Now().date().year();
    store::CreateTables(*db, year);
    // RunInTransaction answers with the failure text, so an empty string means that the goods and
    // stock were committed.
    QCOMPARE(store::RunInTransaction(*db, [&] {
               for (int k = 0; k < 10; ++k) {
                 db->Exec("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\") "
                          "VALUES (?1, ?2, '个')",
                          {Barcode(k), NameOf(k)});
                 db->Exec("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"单位\", \"进价\", "
                          "\"售价\", \"数量\") VALUES (?1, ?2, '个', '2', '5', ?3)",
                          {Barcode(k), NameOf(k), store::IntegerText(StartQuantity)});
               }
             }),
             QString());

    QProcess tills[2];
    // Both tills are started before either is waited for; waiting inside this loop would run them
    // one after the other.
    for (QProcess &till : tills) {
      till.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      till.start(QCoreApplication::applicationFilePath(), {TillFlag, uri});
    }
    for (QProcess &till : tills) {
      QVERIFY(till.waitForFinished(300000));
      QCOMPARE(till.exitStatus(), QProcess::NormalExit);
      QCOMPARE(till.exitCode(), 0);
    }

    const QString sales = store::Quoted(store::YearTableName(year, store::SalesSuffix));
    const QString lines = store::Quoted(store::YearTableName(year, store::SaleLinesSuffix));
    QCOMPARE(db->RecordCount(store::YearTableName(year, store::SalesSuffix)), 2 * SalesPerTill);
    // Whole: per number, the header's total quantity and line count are the lines stored.
    const store::Rows broken = db->Query(
        QStringLiteral("SELECT h.n FROM (SELECT \"自动单号\" AS n, sum(\"品类数\"::int) AS q, "
                       "sum(\"项目数\"::int) AS c FROM %1 GROUP BY \"自动单号\") h "
                       "LEFT JOIN (SELECT \"单号\" AS n, sum(\"数量\"::int) AS q, count(*) AS c "
                       "FROM %2 GROUP BY \"单号\") d ON d.n = h.n "
                       "WHERE d.n IS NULL OR d.q <> h.q OR d.c <> h.c")
            .arg(sales, lines));
    // Headers are summed per number before the comparison, so two sales sharing one number could
    // still balance here; the distinct count below catches those. A header without lines shows up
    // through the left join as a null d.n.
    QCOMPARE(broken, store::Rows());
    // The stock fell by exactly what was sold.
    for (int k = 0; k < 10; ++k) {
      // The sum over no rows is NULL, so COALESCE turns goods nobody bought into 0.
      const qint64 sold = db->Scalar(QStringLiteral("SELECT COALESCE(sum(\"数量\"::int), 0) FROM %1 "
                                                    "WHERE \"条码\" = ?1")
                                         .arg(lines),
                                     {Barcode(k)})
                              .toLongLong();
      const qint64 left =
          db->Scalar("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1", {Barcode(k)}).toLongLong();
      QCOMPARE(left, StartQuantity - sold);
    }
    // Every sale its own number.
    QCOMPARE(db->Scalar(QStringLiteral("SELECT count(DISTINCT \"自动单号\") FROM %1").arg(sales)).toInt(),
             2 * SalesPerTill);
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], TillFlag) == 0) return RunTill(QString::fromLocal8Bit(argv[2]));
  TwoTillsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_two_tills.moc"
