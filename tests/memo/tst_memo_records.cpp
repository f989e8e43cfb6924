/*
 * Exercises creating, listing and deleting memos in a database opened anew in a temporary
 * directory for each test. The tests write through CreateMemo and DeleteMemo and then look either
 * at LoadMemoList, for what a user of the list gets, or at Stored, which reads the table itself.
 * CreateMemo answers with an error text that is empty when there is nothing to report, and
 * DeleteMemo with whether a record was deleted.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "memo/memo_board.h"
#include "memo/memo_records.h"
#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

using namespace memo;

class MemoRecordsTest : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<store::Database> m_db;

  // Ordering by rowid gives the records in the order they were inserted, which the row indexes in
  // the tests rely on.
  store::Rows Stored() {
    return m_db->Query(QStringLiteral("SELECT \"类型\", \"时间\", \"内容\" FROM \"记事板\" ORDER BY rowid"));
  }

 private slots:
  void init() {
    QString error;
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = OpenTestDatabase(m_dir->path(), &error);
    QVERIFY2(m_db, qPrintable(error));
    store::CreateTables(*m_db, 2026);
  }
  void cleanup() {
    // The database closes before its directory is deleted, as an open file can block the removal
    // on Windows.
    m_db.reset();
    m_dir.reset();
  }

  void createdMemosListInTableOrder() {
    QCOMPARE(CreateMemo(*m_db, "2", QDate(2026, 3, 5), "缺洗衣粉"), QString());
    QCOMPARE(CreateMemo(*m_db, "0", QDate(2026, 1, 9), "call back"), QString());
    const QList<Memo> memos = LoadMemoList(*m_db);
    QCOMPARE(memos.size(), 2);
    QCOMPARE(memos[0].kind, QStringLiteral("2"));
    QCOMPARE(memos[0].date, QStringLiteral("2026年3月5日"));
    QCOMPARE(memos[0].content, QStringLiteral("缺洗衣粉"));
    QCOMPARE(memos[1].kind, QStringLiteral("0"));
    QCOMPARE(memos[1].content, QStringLiteral("call back"));
  }

  void separatorsInsideAMemoStayInIt() {
    const QString content = QStringLiteral("a^&%$b*&￥#c");
    QCOMPARE(CreateMemo(*m_db, "1", QDate(2026, 3, 5), content), QString());
    const QList<Memo> memos = LoadMemoList(*m_db);
    QCOMPARE(memos.size(), 1);
    QCOMPARE(memos[0].content, content);
  }

  void contentLengthIsChecked_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("error");
    // Empty content is no error: the returned text is empty although nothing is stored.
    QTest::newRow("empty text writes nothing") << QString() << false << QString();
    // Each of these characters takes three bytes in UTF-8, so the limit has to count characters,
    // not bytes.
    QTest::newRow("250 characters fit") << QString(250, QChar(0x4E2D)) << true << QString();
    QTest::newRow("251 characters are refused")
        << QString(251, u'x') << false
        << QStringLiteral("错误：备忘内容最多250个字符，当前为251个字符，请删减后再创建。");
  }
  void contentLengthIsChecked() {
    QFETCH(QString, content);
    QFETCH(bool, stored);
    QTEST(CreateMemo(*m_db, "1", QDate(2026, 3, 5), content), "error");
    QCOMPARE(Stored().size(), stored ? 1 : 0);
    if (stored) QCOMPARE(Stored()[0][2], content);
  }

  // All three share the content, and the first and third also the date. Only kind 1 goes, leaving
  // 3 and 2.
  void deleteTakesTheFirstMatchingRecord() {
    CreateMemo(*m_db, "1", QDate(2026, 3, 5), "same");
    CreateMemo(*m_db, "3", QDate(2026, 3, 6), "same");
    CreateMemo(*m_db, "2", QDate(2026, 3, 5), "same");
    QVERIFY(DeleteMemo(*m_db, "2026年3月5日", "same"));
    const store::Rows rows = Stored();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][0], QStringLiteral("3"));
    QCOMPARE(rows[1][0], QStringLiteral("2"));
  }

  void deletingAGoneMemoChangesNothing() {
    CreateMemo(*m_db, "1", QDate(2026, 3, 5), "kept");
    QVERIFY(!DeleteMemo(*m_db, "2026年3月5日", "gone"));
    QVERIFY(!DeleteMemo(*m_db, "2026年3月6日", "kept"));
    QCOMPARE(Stored().size(), 1);
  }
};

QTEST_GUILESS_MAIN(MemoRecordsTest)
#include "tst_memo_records.moc"
