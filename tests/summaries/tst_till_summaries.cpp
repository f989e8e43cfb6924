#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "fresh_database_helper.h"
#include "generated_shop_helper.h"
#include "store/till_registry.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"
#include "summary_checks_helper.h"

// Several tills keep summary rows of their own; the readers add them up, a rebuild running
// while tills sell counts every document once, and the start-up check reads one moment.
class TillSummariesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  int m_shops = 0;

  std::unique_ptr<store::Database> FilledShop(int tills, int salesPerYear = 80) {
    QString error;
    auto db = OpenTestDatabase(m_dir.path(), &error, QStringLiteral("shop%1.mdb").arg(++m_shops));
    if (!db) qFatal("%s", qPrintable(error));
    store::CreateTables(*db, 2023);
    store::CreateTables(*db, 2024);
    const QString filled = generated_shop::Fill(*db, 11u, {2023, 2024}, salesPerYear, 12, 30, 0, tills);
    if (!filled.isEmpty()) qFatal("%s", qPrintable(filled));
    return db;
  }

  std::unique_ptr<store::Database> SecondConnection(store::Database &db) {
    QString error;
    auto other = TestOnServer() ? store::Database::Connect(db.Path(), &error)
                                : store::Database::Open(db.Path(), &error);
    if (!other) qFatal("%s", qPrintable(error));
    return other;
  }

  // Every summary row as the readers see it (the tills added up), led by its table's name.
  static QList<QStringList> MergedSummaryRows(store::Database &db) {
    QList<QStringList> rows;
    for (const int year : {2023, 2024}) {
      for (const summaries::SummaryTable *table : summaries::YearSummaryTables()) {
        for (const store::Row &row : summaries::ReadAllTills(db, *table, year).rows) {
          rows.append(QStringList{summaries::TableName(*table, year)} + row);
        }
      }
    }
    for (const store::Row &row : summaries::ReadAllTills(db, summaries::SummaryState(), 0).rows) {
      rows.append(QStringList{summaries::SummaryState().name} + row);
    }
    for (const store::Row &row : db.Query(QStringLiteral("SELECT * FROM %1").arg(
                                     store::Quoted(summaries::GoodsCosts().name)))) {
      rows.append(QStringList{summaries::GoodsCosts().name} + row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  static QStringList TillsIn(store::Database &db, const summaries::SummaryTable &table, int year) {
    QStringList tills;
    db.Each(QStringLiteral("SELECT DISTINCT \"收银台\" FROM %1 ORDER BY \"收银台\"")
                .arg(store::Quoted(summaries::TableName(table, year))),
            {}, [&](const store::Row &row) {
              tills.append(row[0]);
              return true;
            });
    return tills;
  }

  static QList<QDate> SomeDays(int year) {
    return {QDate(year, 1, 1), QDate(year, 2, 3), QDate(year, 7, 8), QDate(year, 12, 31)};
  }

  // One ten-yuan sale of goods 69000003 at moment, by till.
  static QString SellOne(store::Database &db, const QDateTime &moment, int till) {
    sales::Sale sale;
    sale.number = moment.toString(QStringLiteral("yyyyMMddHH")) + QStringLiteral("990001");
    sale.totalQuantity = QStringLiteral("1");
    sale.totalAmount = QStringLiteral("10");
    sale.time = moment;
    sales::SoldLine line;
    line.barcode = QStringLiteral("69000003");
    line.name = QStringLiteral("商品3");
    line.price = QStringLiteral("10");
    line.quantity = QStringLiteral("1");
    line.subtotal = QStringLiteral("10");
    sale.lines = {line};
    sale.tillId = till;
    return sales::StoreSale(db, sale);
  }

 private slots:
  // The tills' rows, added up by the readers, give every figure the documents' lines give.
  void tillsRowsAddUpToTheWalkedFigures_data() {
    QTest::addColumn<int>("tills");
    QTest::newRow("one till") << 1;
    QTest::newRow("two tills") << 2;
    QTest::newRow("four tills") << 4;
  }
  void tillsRowsAddUpToTheWalkedFigures() {
    QFETCH(int, tills);
    auto db = FilledShop(tills);
    QStringList expected;
    for (int till = 1; till <= tills; ++till) expected.append(QString::number(till));
    for (const summaries::SummaryTable *table : summaries::YearSummaryTables()) {
      QCOMPARE(TillsIn(*db, *table, 2024), expected);
    }
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
    for (const int year : {2023, 2024}) {
      QVERIFY(summaries::SummariesCoverYear(*db, year));
      QCOMPARE(summary_checks::YearMismatch(*db, year, false, SomeDays(year)), QString());
    }
    // A rebuild counts the same documents under one id: the figures stay as they were.
    QCOMPARE(summaries::RebuildSummaries(*db, {}), QString());
    QCOMPARE(TillsIn(*db, summaries::HourTotals(), 2024),
             QStringList{QString::number(store::RebuiltTillId)});
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, SomeDays(2024)), QString());
  }

  // A till's sale leaves every other till's rows as they were, also where both sold the same
  // goods in the same hour.
  void eachTillWritesOnlyItsOwnRows() {
    auto db = FilledShop(1, 10);
    const QDateTime moment(QDate(2024, 7, 8), QTime(9, 30));
    QCOMPARE(SellOne(*db, moment, 1), QString());
    auto rowsOf = [&](const QString &till) {
      QList<store::Row> rows;
      for (const summaries::SummaryTable *table : summaries::YearSummaryTables()) {
        for (const store::Row &row :
             db->Query(QStringLiteral("SELECT * FROM %1 WHERE \"收银台\" = ?1")
                           .arg(store::Quoted(summaries::TableName(*table, 2024))),
                       {till})) {
          rows.append(row);
        }
      }
      std::sort(rows.begin(), rows.end());
      return rows;
    };
    const QList<store::Row> firstTill = rowsOf(QStringLiteral("1"));
    QVERIFY(rowsOf(QStringLiteral("2")).isEmpty());
    QCOMPARE(SellOne(*db, moment.addSecs(60), 2), QString());
    QCOMPARE(rowsOf(QStringLiteral("1")), firstTill);
    for (const summaries::SummaryTable *table : summaries::YearSummaryTables()) {
      QVERIFY2(TillsIn(*db, *table, 2024).contains(QStringLiteral("2")), qPrintable(table->name));
    }
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, {moment.date()}), QString());
  }

  // Sales stored between the years a rebuild makes, in a year already made and in one still
  // to come, are each counted once: the figures equal a rebuild from scratch afterwards.
  void aSaleStoredMidRebuildIsCountedOnce_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("in a year already rebuilt") << QDateTime(QDate(2023, 5, 6), QTime(10, 0));
    QTest::newRow("in a year still to rebuild") << QDateTime(QDate(2024, 5, 6), QTime(10, 0));
  }
  void aSaleStoredMidRebuildIsCountedOnce() {
    QFETCH(QDateTime, moment);
    auto db = FilledShop(2);
    auto till = SecondConnection(*db);
    int calls = 0;
    QString sold = QStringLiteral("not stored");
    QCOMPARE(summaries::RebuildSummaries(*db,
                                         [&](qint64, qint64) {
                                           // The first call comes before any year, the second
                                           // after the first year's transaction.
                                           if (++calls == 2) sold = SellOne(*till, moment, 3);
                                         }),
             QString());
    QCOMPARE(sold, QString());
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
    QCOMPARE(summary_checks::YearMismatch(*db, moment.date().year(), false, {moment.date()}),
             QString());
    const QList<QStringList> meanwhile = MergedSummaryRows(*db);
    QCOMPARE(summaries::RebuildSummaries(*db, {}), QString());
    QCOMPARE(MergedSummaryRows(*db), meanwhile);
  }

  // Tables of the earlier layout, whose rows knew no till, are made afresh by the rebuild.
  void tablesWithoutTheTillAreMadeAfresh() {
    auto db = FilledShop(2, 20);
    const QString hours = summaries::TableName(summaries::HourTotals(), 2024);
    const QString state = summaries::SummaryState().name;
    db->Exec(QStringLiteral("DROP TABLE %1").arg(store::Quoted(hours)));
    db->Exec(QStringLiteral("CREATE TABLE %1 (\"月\" text, \"日\" text, \"时\" text, \"金额\" text, "
                            "\"笔数\" text, \"不精确\" text)")
                 .arg(store::Quoted(hours)));
    db->Exec(QStringLiteral("DROP TABLE %1").arg(store::Quoted(state)));
    db->Exec(QStringLiteral("CREATE TABLE %1 (\"年份\" text, \"版本\" text, \"销售单末行\" text, "
                            "\"销售详单末行\" text, \"进货单末行\" text, \"进货详单末行\" text, "
                            "\"手写单号\" text)")
                 .arg(store::Quoted(state)));
    db->Exec(QStringLiteral("INSERT INTO %1 VALUES ('2024', '2', '1', '1', '1', '1', '0')")
                 .arg(store::Quoted(state)));
    QVERIFY(summaries::SummariesNeedRebuild(*db));
    QCOMPARE(summaries::RebuildSummaries(*db, {}), QString());
    QVERIFY(summaries::HasCurrentColumns(*db, summaries::HourTotals(), 2024));
    QVERIFY(summaries::HasCurrentColumns(*db, summaries::SummaryState(), 0));
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, SomeDays(2024)), QString());
    // A till selling afterwards writes into the new tables.
    QCOMPARE(SellOne(*db, QDateTime(QDate(2024, 7, 8), QTime(9, 30)), 2), QString());
    QCOMPARE(summary_checks::YearMismatch(*db, 2024, false, {QDate(2024, 7, 8)}), QString());
  }

  // Another till storing sales all the while never makes the start-up check see marks of two
  // different moments, which would send this till into a rebuild.
  void theStartUpCheckReadsOneMoment() {
    auto db = FilledShop(1, 10);
    auto other = SecondConnection(*db);
    std::atomic<bool> done = false;
    QString failure;
    std::thread seller([&] {
      for (int i = 0; i < 40 && failure.isEmpty(); ++i) {
        failure = SellOne(*other, QDateTime(QDate(2024, 8, 1 + i % 28), QTime(8 + i % 10, i)), 2);
      }
      done = true;
    });
    int needed = 0;
    int checks = 0;
    while (!done || checks == 0) {
      ++checks;
      try {
        if (summaries::SummariesNeedRebuild(*db)) ++needed;
      } catch (const store::DbError &) {
        // a check that could not read (the file busy) decides nothing
      }
    }
    seller.join();
    QCOMPARE(failure, QString());
    QCOMPARE(needed, 0);
    QVERIFY(!summaries::SummariesNeedRebuild(*db));
  }
};

QTEST_GUILESS_MAIN(TillSummariesTest)
#include "tst_till_summaries.moc"
