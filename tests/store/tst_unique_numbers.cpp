#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/unique_indexes.h"

using namespace store;

namespace {

constexpr int Year = 2019;

void InsertNumber(Database &db, const QString &table, const QString &column, const QString &number) {
  db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1)").arg(Quoted(table), Quoted(column)),
          {number});
}

}  // namespace

// The database itself refuses a second document under one number and a second member under
// one card; a shop that already holds such a pair still opens, and is told.
class UniqueNumbersTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<Database> m_db;

 private slots:
  void init() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), Year, &error);
    QVERIFY2(m_db, qPrintable(error));
    EnsureReturnTables(*m_db, Year);
  }
  void cleanup() {
    m_db.reset();
    RemoveDatabase(m_dir.path());
  }

  void duplicateNumberIsRefused_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("sales") << "2019出库单" << "自动单号";
    QTest::newRow("purchases") << "2019进货单" << "自动单号";
    QTest::newRow("returns") << "2019退货单" << "自动单号";
    QTest::newRow("price adjustments") << "2019调价单" << "单号";
    QTest::newRow("member cards") << "会员表" << "账号";
  }
  void duplicateNumberIsRefused() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    InsertNumber(*m_db, table, column, "2019010509000001");
    InsertNumber(*m_db, table, column, "2019010509000002");
    // Through the transaction every document is written in: the reason comes back, nothing
    // of the transaction stays.
    const QString failure = RunInTransaction(*m_db, [&] {
      InsertNumber(*m_db, table, column, "2019010509000003");
      InsertNumber(*m_db, table, column, "2019010509000001");
    });
    QVERIFY(!failure.isEmpty());
    if (m_db->Kind() == Database::Engine::Sqlite) {
      QVERIFY2(failure.contains(QStringLiteral("单号或卡号与已有记录重复")), qPrintable(failure));
    }
    QCOMPARE(m_db->RecordCount(table), 2);
    QCOMPARE(DuplicateNumbersNotice(*m_db, Year), QString());
  }

  // A file written before the guard existed may already hold two sales under one number:
  // the shop opens (the tables are made again without an error), the owner is told which
  // table, and once the pair is put right the next start brings the guard.
  void existingDuplicatesKeepTheShopOpenAndAreNamed() {
    m_db->Exec(QStringLiteral("DROP INDEX %1").arg(Quoted(UniqueIndexName("2019出库单", "自动单号"))));
    InsertNumber(*m_db, "2019出库单", "自动单号", "20190105090001");
    InsertNumber(*m_db, "2019出库单", "自动单号", "20190105090001");
    CreateTables(*m_db, Year);
    const QString notice = DuplicateNumbersNotice(*m_db, Year);
    QVERIFY2(notice.startsWith(QStringLiteral("提示：")), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("2019出库单")), qPrintable(notice));
    // Only the table that holds the pair is named.
    QVERIFY2(!notice.contains(QStringLiteral("2019进货单")), qPrintable(notice));
    // Looked up by number as before: the plain index is still there.
    QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM \"2019出库单\" WHERE \"自动单号\" = ?1"),
                          {"20190105090001"}),
             QStringLiteral("2"));

    m_db->Exec(QStringLiteral("DELETE FROM \"2019出库单\" WHERE rowid = (SELECT max(rowid) FROM "
                              "\"2019出库单\")"));
    CreateTables(*m_db, Year);
    QCOMPARE(DuplicateNumbersNotice(*m_db, Year), QString());
    QVERIFY_THROWS_EXCEPTION(DbError, InsertNumber(*m_db, "2019出库单", "自动单号", "20190105090001"));
  }
};

QTEST_GUILESS_MAIN(UniqueNumbersTest)
#include "tst_unique_numbers.moc"
