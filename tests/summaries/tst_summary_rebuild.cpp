/*
 * Checks that incomplete summaries are noticed and that a rebuild brings them back to the figures
 * the documents give. Each test opens a database of its own under one temporary directory, and all
 * but one fill it with documents for 2023 and 2024. From there a test either rebuilds with
 * different batch sizes and compares the raw rows, or changes the database with plain SQL and
 * expects the check to ask for a rebuild before it and not after. Agreement with the documents
 * themselves is left to summary_checks::YearMismatch.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "fresh_database_helper.h"
#include "generated_shop_helper.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_tables.h"
#include "summary_checks_helper.h"

// A shop whose summaries do not cover its documents is found out cheaply and made whole again.
class SummaryRebuildTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  // Counts on across tests and data rows, which share this object, so each filled shop gets a new
  // name: shop1.mdb, then shop2.mdb.
  int m_shops = 0;

  std::unique_ptr<store::Database> FilledShop() {
    QString error;
    auto db = OpenTestDatabase(m_dir.path(), &error, QStringLiteral("shop%1.mdb").arg(++m_shops));
    // QVERIFY returns without a value and so cannot stand in a function that returns the database;
    // qFatal ends the run instead.
    if (!db) qFatal("%s", qPrintable(error));
    store::CreateTables(*db, 2023);
    store::CreateTables(*db, 2024);
    const QString filled = generated_shop::Fill(*db, 7u, {2023, 2024}, 80, 12, 30);
    if (!filled.isEmpty()) qFatal("%s", qPrintable(filled));
    return db;
  }

  // Every row of every summary table, each led by its table's name, in one order.
  static QList<QStringList> AllSummaryRows(store::Database &db) {
    QStringList tables = {summaries::GoodsCosts().name, summaries::SummaryState().name};
    for (const int year : {2023, 2024}) {
      for (const summaries::SummaryTable *table : summaries::YearSummaryTables()) {
        tables.append(summaries::TableName(*table, year));
      }
    }
    QList<QStringList> rows;
    for (const QString &table : tables) {
      for (const store::Row &row : db.Query(QStringLiteral("SELECT * FROM %1").arg(store::Quoted(table)))) {
        // The leading table name keeps equal rows of different tables apart.
        rows.append(QStringList{table} + row);
      }
    }
    // A SELECT without ORDER BY promises no order, so two reads can be compared only once sorted.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

 private slots:
  // A rebuild writes what it gathers now and then; however often it writes, and whether a
  // write falls at the end of a month or within one, the summaries come out the same.
  void summariesAreTheSameWrittenInAnyBatches_data() {
    QTest::addColumn<qsizetype>("atMonthEnd");
    QTest::addColumn<qsizetype>("atMost");
    QTest::newRow("after every document") << qsizetype(1) << qsizetype(1);
    QTest::newRow("at month ends") << qsizetype(40) << qsizetype(100000);
    QTest::newRow("within months") << qsizetype(100000) << qsizetype(25);
  }
  void summariesAreTheSameWrittenInAnyBatches() {
    QFETCH(qsizetype, atMonthEnd);
    QFETCH(qsizetype, atMost);
    auto db = FilledShop();
    // The rebuild with default batches gives the rows that the batched one below has to match.
    QCOMPARE(summaries::RebuildSummaries(*db, {}), QString());
    const QList<QStringList> whole = AllSummaryRows(*db);
    // Keeps the comparison from passing on two empty or nearly empty lists.
    QVERIFY(whole.size() > 500);
    // This runs over summaries that are already complete, so it must replace rows; adding to them
    // would change what is read next.
    QCOMPARE(summaries::RebuildSummaries(*db, {}, {atMonthEnd, atMost}), QString());
    QCOMPARE(AllSummaryRows(*db), whole);
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
    // Equal rows could still be wrong in the same way both times, so the figures are also held
    // against the documents.
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, {QDate(2024, 7, 8)}), QString());
  }

  void aNewShopNeedsNoRebuild() {
    QString error;
    auto db = OpenFreshDatabase(m_dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
  }

  // The counterpart to the damage test: a check that answered yes to everything would pass there
  // and fail here.
  void summariesKeptByEveryDocumentNeedNoRebuild() {
    auto db = FilledShop();
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
  }

  // Each data row is a list of SQL statements, run in order on a freshly filled shop.
  void damagedSummariesAreFoundAndMadeAgain_data() {
    QTest::addColumn<QStringList>("damage");
    const QString hours = summaries::TableName(summaries::HourTotals(), 2024);
    const QString months = summaries::TableName(summaries::MonthTotals(), 2023);
    const QString state = summaries::SummaryState().name;
    const QString costs = summaries::GoodsCosts().name;
    QStringList everyTable = {QStringLiteral("DROP TABLE \"%1\"").arg(state),
                              QStringLiteral("DROP TABLE \"%1\"").arg(costs)};
    for (const int year : {2023, 2024}) {
      for (const summaries::SummaryTable *table : summaries::YearSummaryTables()) {
        everyTable.append(QStringLiteral("DROP TABLE \"%1\"").arg(summaries::TableName(*table, year)));
      }
    }
    QTest::newRow("shop of a program that kept no summaries") << everyTable;
    QTest::newRow("one summary table missing") << QStringList{QStringLiteral("DROP TABLE \"%1\"").arg(hours)};
    // Only 2023 loses its state while 2024 keeps it, so one intact year must not be enough to pass
    // the check.
    QTest::newRow("a year's state missing")
        << QStringList{QStringLiteral("DELETE FROM \"%1\" WHERE \"年份\" = '2023'").arg(state)};
    QTest::newRow("summaries of another version")
        << QStringList{QStringLiteral("UPDATE \"%1\" SET \"版本\" = '0'").arg(state)};
    // Plain inserts bypass the code that keeps summaries. The sale of 1 at 12.5 is dated 8 July
    // 2024, one of the days compared after the rebuild.
    QTest::newRow("a sale written without its summary")
        << QStringList{QStringLiteral("INSERT INTO \"2024出库单\" (\"自动单号\", \"总金额\", \"录入时间\") "
                                      "VALUES ('2024070809990001', '12.5', '2024年7月8日9时1分')"),
                       QStringLiteral("INSERT INTO \"2024出库详单\" (\"单号\", \"条码\", \"商品名称\", "
                                      "\"单价\", \"数量\", \"单项合计\", \"商品类别\") VALUES "
                                      "('2024070809990001', '69000003', '商品3', '12.5', '1', '12.5', '粮油')")};
    // The number begins with 20230203, and 3 February is the other day compared after the rebuild.
    QTest::newRow("a purchase line written without its summary")
        << QStringList{QStringLiteral("INSERT INTO \"2023进货详单\" (\"自动单号\", \"商品类别\", \"小计\") "
                                      "VALUES ('202302031015999', '饮料', '30')")};
    QTest::newRow("month rows emptied and the state made to match")
        << QStringList{QStringLiteral("DELETE FROM \"%1\"").arg(months),
                       QStringLiteral("UPDATE \"%1\" SET \"版本\" = 'x' WHERE \"年份\" = '2023'").arg(state)};
  }

  void damagedSummariesAreFoundAndMadeAgain() {
    QFETCH(QStringList, damage);
    auto db = FilledShop();
    for (const QString &statement : damage) db->Exec(statement);
    QVERIFY(summaries::SummariesNeedRebuild(*db));

    QList<qint64> seen;
    // A QVERIFY that fails in here returns from the lambda alone; the rebuild carries on, but the
    // test is still marked as failed.
    QCOMPARE(summaries::RebuildSummaries(*db, [&](qint64 done, qint64 total) {
               seen.append(done);
               QVERIFY(done <= total);
             }),
             QString());
    QVERIFY(!seen.isEmpty());
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
    for (const int year : {2023, 2024}) {
      // Both years are compared whichever one was damaged, so a rebuild that mends one year and
      // spoils the other fails too.
      QCOMPARE(summary_checks::YearMismatch(*db, year, false, {QDate(year, 7, 8), QDate(year, 2, 3)}),
               QString());
    }
  }
};

// Needs no display, as it creates a QCoreApplication. The moc include below it is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SummaryRebuildTest)
#include "tst_summary_rebuild.moc"
