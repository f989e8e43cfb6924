#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "generated_shop_helper.h"
#include "summaries/document_summaries.h"
#include "summaries/summary_rebuild.h"
#include "summary_checks_helper.h"

// The summaries kept by every checkout and purchase confirmation give the charts and the
// monthly report the very figures the walks over the documents' lines give, to the cent.
class SummaryFiguresTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;

  std::unique_ptr<store::Database> FreshShop(const QList<int> &years) {
    QString error;
    auto db = OpenTestDatabase(m_dir.path(), &error,
                               QStringLiteral("shop%1.mdb").arg(++m_shops));
    if (!db) qFatal("%s", qPrintable(error));
    for (const int year : years) store::CreateTables(*db, year);
    return db;
  }
  int m_shops = 0;

  static QList<QDate> SomeDays(int year) {
    QList<QDate> days;
    for (int month = 1; month <= 12; ++month) days.append(QDate(year, month, 7 + month));
    return days;
  }

 private slots:
  void generatedShopsAgreeWithTheLineWalk_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("salesPerYear");
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("returnEvery");
    QTest::newRow("many goods, few sales each") << 11u << 260 << 120 << 0;
    QTest::newRow("few goods, many sales each") << 29u << 200 << 14 << 0;
    // Returns stay out of the summaries: both readings net them from the return tables.
    QTest::newRow("with goods taken back") << 37u << 200 << 40 << 6;
  }

  // Kept line by line as the shop is filled, and made afresh from the documents: both agree
  // with the walks over every period of both years.
  void generatedShopsAgreeWithTheLineWalk() {
    QFETCH(quint32, seed);
    QFETCH(int, salesPerYear);
    QFETCH(int, goods);
    QFETCH(int, returnEvery);
    const QList<int> years = {2023, 2024};
    auto db = FreshShop(years);
    QCOMPARE(generated_shop::Fill(*db, seed, years, salesPerYear, salesPerYear / 6, goods,
                                  returnEvery),
             QString());
    if (returnEvery > 0) {
      int returned = 0;
      db->Each(QStringLiteral("SELECT count(*) FROM \"2024退货单\""), {},
               [&](const store::Row &row) {
                 returned = row[0].toInt();
                 return false;
               });
      QVERIFY2(returned > 0, "the shop was meant to hold returns");
    }
    // Every day of the last year; the earlier year by its months and a day of each month.
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, true), QString());
    QCOMPARE(summary_checks::YearMismatch(*db, 2023, false, SomeDays(2023)), QString());
    QVERIFY(!summaries::SummariesNeedRebuild(*db));

    QCOMPARE(summaries::RebuildSummaries(*db, {}), QString());
    for (const int year : years) {
      QCOMPARE(summary_checks::YearMismatch(*db, year, false, SomeDays(year)), QString());
    }
  }

  // Prices the summaries cannot add up exactly (no whole number of thousandths, or a line so
  // large that single precision moves a thousandth) and amounts beyond a trillion: the
  // readers fall back to the walk for that period and still agree.
  void figuresOutsideTheExactRangeStillAgree_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("purchasePrice");
    QTest::newRow("price of four decimals") << "1.2345" << "3" << "0.5";
    QTest::newRow("purchase price of four decimals") << "2.5" << "3" << "0.3333";
    QTest::newRow("line of 9999.99 x 999") << "9999.99" << "999" << "1234.56";
    QTest::newRow("fractional quantity") << "3.33" << "1.25" << "1.1";
    QTest::newRow("amount beyond a trillion") << "2e12" << "1" << "1";
  }

  void figuresOutsideTheExactRangeStillAgree() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, purchasePrice);
    auto db = FreshShop({2024});
    QCOMPARE(generated_shop::Fill(*db, 5u, {2024}, 40, 6, 10), QString());
    db->Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"进价\") VALUES ('X1', '大件', ?1)"),
             {purchasePrice});
    sales::Sale sale;
    sale.number = QStringLiteral("0");
    sale.time = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
    const double amount = store::ReadDouble(price) * store::ReadDouble(quantity);
    sale.lines.append({"X1", "大件", "个", "", price, quantity, store::NumberText(amount)});
    sale.totalQuantity = quantity;
    sale.totalAmount = store::NumberText(amount);
    QCOMPARE(sales::StoreSale(*db, sale), QString());
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, {QDate(2024, 3, 9)}), QString());
    // A purchase price changed afterwards reprices the month as well.
    db->Exec(QStringLiteral("UPDATE \"库存表\" SET \"进价\" = '0.25' WHERE \"条码\" = 'X1'"));
    QCOMPARE(store::RunInTransaction(*db, [&] { summaries::SyncGoodsCost(*db, {"X1", "大件"}); }),
             QString());
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, {QDate(2024, 3, 9)}), QString());
  }

  // Lines with numbers of another form (typed in by hand elsewhere) are dated as the walks
  // date them: a month's or a day's profit then walks the year.
  void handMadeNumbersAgree() {
    auto db = FreshShop({2024});
    QCOMPARE(generated_shop::Fill(*db, 23u, {2024}, 40, 6, 10), QString());
    const QString number = QStringLiteral("2024 30510") + QStringLiteral("0001");
    db->Exec(QStringLiteral("INSERT INTO \"2024出库详单\" (\"单号\", \"条码\", \"商品名称\", \"单价\", "
                            "\"数量\", \"单项合计\") VALUES (?1, '69000003', '商品3', '4.5', '2', '9')"),
             {number});
    QCOMPARE(store::RunInTransaction(*db, [&] {
               summaries::ApplySale(*db, 2024, summaries::ReadStoredSale(*db, 2024, number), 1, 1);
             }),
             QString());
    QVERIFY(summaries::SummariesCoverYear(*db, 2024));
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, {QDate(2024, 3, 5)}), QString());
  }

  // A sale taken back out with the sign -1 leaves the summaries as if it had never been
  // stored: what the returns of goods are netted with.
  void aSaleAppliedBackOutLeavesTheFiguresWithoutIt() {
    auto db = FreshShop({2024});
    QCOMPARE(generated_shop::Fill(*db, 17u, {2024}, 60, 8, 20), QString());
    const QList<double> yearBefore =
        charts::ReadSummaryProfitBars(*db, charts::TimeSpan::Year, QDate(2024, 1, 1));
    const QList<charts::PieGroup> pieBefore = charts::CollectSummaryPieGroups(
        *db, charts::PieChartType::CategorySales, charts::TimeSpan::Year, QDate(2024, 1, 1));

    QRandomGenerator random(3);
    generated_shop::Goods goods;
    goods.barcode = QStringLiteral("69000002");
    goods.name = QStringLiteral("商品2");
    goods.price = QStringLiteral("3.5");
    sales::Sale sale =
        generated_shop::MakeSale(random, {goods}, QDateTime(QDate(2024, 5, 5), QTime(9, 0)));
    sale.member.reset();
    sale.promotion.reset();
    QString number;
    QCOMPARE(sales::StoreSale(*db, sale, &number), QString());
    QCOMPARE(store::RunInTransaction(*db, [&] {
               summaries::ApplySale(*db, 2024, summaries::ReadStoredSale(*db, 2024, number), -1, 1);
             }),
             QString());
    QCOMPARE(summary_checks::Texts(
                 charts::ReadSummaryProfitBars(*db, charts::TimeSpan::Year, QDate(2024, 1, 1))),
             summary_checks::Texts(yearBefore));
    QCOMPARE(summary_checks::Texts(charts::CollectSummaryPieGroups(
                 *db, charts::PieChartType::CategorySales, charts::TimeSpan::Year, QDate(2024, 1, 1))),
             summary_checks::Texts(pieBefore));
  }
};

QTEST_GUILESS_MAIN(SummaryFiguresTest)
#include "tst_summary_figures.moc"
