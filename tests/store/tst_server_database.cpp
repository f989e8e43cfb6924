#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/value_text.h"

using namespace store;

// What only the server engine has to get right: the same tables, order and comparisons as
// the SQLite file, tables created by two tills at once, colliding writes, bad addresses and
// a dropped connection.
namespace {

std::unique_ptr<Database> Fresh() {
  QString error;
  auto db = Database::Connect(FreshServerUri(), &error);
  if (!db) qFatal("connect failed: %s", qPrintable(error));
  return db;
}

std::unique_ptr<Database> SecondConnection(Database &db) {
  QString error;
  auto other = Database::Connect(db.Path(), &error);
  if (!other) qFatal("connect failed: %s", qPrintable(error));
  return other;
}

QStringList Column(Database &db, const QString &sql, const QVariantList &params = {}) {
  QStringList values;
  for (const Row &row : db.Query(sql, params)) values.append(row.value(0));
  return values;
}

// The base URI with its password replaced.
QString WithPassword(const QString &password) {
  QUrl url(qEnvironmentVariable("KASSIMO_TEST_PG"));
  url.setPassword(password);
  return url.toString();
}

QString TestPassword() { return QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).password(); }

}  // namespace

class ServerDatabaseTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    RequireTestServer();
    // A login whose password holds the signs a URI reads as its own.
    Database *admin = TestServerAdmin(nullptr);
    if (admin->Scalar("SELECT count(*) FROM pg_roles WHERE rolname = 'kassimo_signs'") == "0") {
      admin->Exec("CREATE ROLE kassimo_signs LOGIN PASSWORD 'Pw?Quest#Hash1'");
    }
  }

  void tablesColumnsAndIndexesMatchTheFile() {
    QTemporaryDir dir;
    QString error;
    auto file = Database::Open(dir.filePath("data1.mdb"), &error);
    auto server = Fresh();
    CreateTables(*file, 2026);
    CreateTables(*server, 2026);
    QCOMPARE(server->Tables(), file->Tables());
    for (const QString &table : file->Tables()) {
      QCOMPARE(server->Columns(table), file->Columns(table));
    }
    // Every column compares bytes; the order column is the last one, after the shop's.
    QCOMPARE(Column(*server, "SELECT DISTINCT c.collname FROM pg_attribute a JOIN pg_collation c "
                             "ON c.oid = a.attcollation WHERE a.attrelid = to_regclass('\"库存表\"') "
                             "AND a.attnum > 0"),
             QStringList{"C"});
    QCOMPARE(Column(*server, "SELECT attname FROM pg_attribute WHERE attrelid = "
                             "to_regclass('\"库存表\"') AND attnum > 0 ORDER BY attnum DESC LIMIT 1"),
             QStringList{"rowid"});
    QStringList fileIndexes = Column(*file, "SELECT name FROM sqlite_master WHERE type='index' "
                                            "AND sql IS NOT NULL");
    QStringList serverIndexes = Column(*server, "SELECT indexname FROM pg_indexes WHERE "
                                                "schemaname = current_schema() AND indexname "
                                                "NOT LIKE '%pkey'");
    fileIndexes.sort();
    serverIndexes.sort();
    QCOMPARE(serverIndexes, fileIndexes);
  }

  // The same statement, written once, gives the same rows on both engines.
  void sameRowsOnBothEngines_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::newRow("table order") << "SELECT \"商品类别\" FROM \"参数表\" ORDER BY rowid" << QVariantList{};
    QTest::newRow("byte order") << "SELECT \"商品类别\" FROM \"参数表\" ORDER BY \"商品类别\", rowid"
                                << QVariantList{};
    QTest::newRow("exact equality") << "SELECT rowid FROM \"参数表\" WHERE \"商品类别\" = ?1 ORDER BY rowid"
                                    << QVariantList{"a"};
    QTest::newRow("below") << "SELECT \"商品类别\" FROM \"参数表\" WHERE \"商品类别\" < ?1 ORDER BY rowid"
                           << QVariantList{"b"};
    QTest::newRow("contains") << "SELECT \"商品类别\" FROM \"参数表\" WHERE instr(\"商品类别\", ?1) > 0 "
                                 "ORDER BY rowid"
                              << QVariantList{"水"};
    QTest::newRow("question mark in a literal") << "SELECT '?1', ?1, 'it''s ?2'" << QVariantList{"x"};
    QTest::newRow("limit bound") << "SELECT \"商品类别\" FROM \"参数表\" ORDER BY rowid LIMIT ?1 OFFSET ?2"
                                 << QVariantList{2, 1};
    QTest::newRow("first empty slot") << "SELECT rowid FROM \"参数表\" WHERE COALESCE(\"单位\",'') = '' "
                                         "ORDER BY rowid LIMIT 1"
                                      << QVariantList{};
    QTest::newRow("numbers bound into text") << "SELECT ?1, ?2, ?3" << QVariantList{7, 2.5, 3.0};
    QTest::newRow("every column") << "SELECT * FROM \"参数表\" ORDER BY rowid" << QVariantList{};
    QTest::newRow("missing table") << "SELECT * FROM \"1999出库单\" ORDER BY rowid" << QVariantList{};
    QTest::newRow("count of missing table") << "SELECT count(*) FROM \"1999出库单\"" << QVariantList{};
  }
  void sameRowsOnBothEngines() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QTemporaryDir dir;
    QString error;
    auto file = Database::Open(dir.filePath("data1.mdb"), &error);
    auto server = Fresh();
    for (Database *db : {file.get(), server.get()}) {
      CreateTables(*db, 2026);
      for (const char *text : {"b", "a", "B", "中", "A", "矿泉水", "aa", "a", ""}) {
        db->Exec("INSERT INTO \"参数表\" (\"商品类别\", \"单位\") VALUES (?1, ?2)",
                 {QString::fromUtf8(text), text[0] == 'a' ? QString("个") : QString()});
      }
    }
    QCOMPARE(server->Query(sql, params), file->Query(sql, params));
  }

  // A read of a table that is not there must not spoil the transaction it runs in.
  void missingTableInsideATransaction() {
    auto db = Fresh();
    CreateTables(*db, 2026);
    const QString failure = RunInTransaction(*db, [&] {
      QVERIFY(db->Query("SELECT \"自动单号\" FROM \"1999出库单\"").isEmpty());
      QCOMPARE(db->RecordCount("1999出库单"), 0);
      db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('x')");
    });
    QCOMPARE(failure, QString());
    QCOMPARE(db->RecordCount("记事板"), 1);
  }

  // Two tills writing the first document of a new year both create its tables.
  void twoTillsCreateTheSameYearTables() {
    auto first = Fresh();
    CreateTables(*first, 2026);
    auto second = SecondConnection(*first);
    first->Begin();
    EnsureYearTables(*first, 2031);
    first->Exec("INSERT INTO \"2031出库单\" (\"自动单号\") VALUES ('A')");
    QString secondResult = "not run";
    std::thread other([&] {
      secondResult = RunInTransaction(*second, [&] {
        EnsureYearTables(*second, 2031);
        second->Exec("INSERT INTO \"2031出库单\" (\"自动单号\") VALUES ('B')");
      });
    });
    QThread::msleep(300);  // the second till is now waiting for the first one's tables
    first->Commit();
    other.join();
    QCOMPARE(secondResult, QString());
    QCOMPARE(Column(*first, "SELECT \"自动单号\" FROM \"2031出库单\" ORDER BY rowid"),
             (QStringList{"A", "B"}));
  }

  // Read, compute, write back: two tills doing it at once must not lose either change.
  void collidingStockChangesAreBothKept() {
    auto db = Fresh();
    CreateTables(*db, 2026);
    db->Exec("INSERT INTO \"库存表\" (\"条码\", \"数量\") VALUES ('1', '1000')");
    constexpr int Rounds = 60;
    auto takeOne = [](Database &till) {
      for (int i = 0; i < Rounds; ++i) {
        const QString failure = RunInTransaction(till, [&] {
          const Rows stock = till.Query("SELECT rowid, \"数量\" FROM \"库存表\" WHERE \"条码\" = '1'");
          till.Exec("UPDATE \"库存表\" SET \"数量\" = ?1 WHERE rowid = ?2",
                    {IntegerText(ReadInteger(stock[0][1]) - 1), stock[0][0].toLongLong()});
        });
        if (!failure.isEmpty()) qFatal("sale failed: %s", qPrintable(failure));
      }
    };
    auto a = SecondConnection(*db);
    auto b = SecondConnection(*db);
    std::thread one([&] { takeOne(*a); });
    std::thread two([&] { takeOne(*b); });
    one.join();
    two.join();
    QCOMPARE(db->Scalar("SELECT \"数量\" FROM \"库存表\""), QString::number(1000 - 2 * Rounds));
  }

  void badAddressesAreRefusedWithoutThePassword_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("named");     // what the message must name
    QTest::addColumn<QString>("secret");    // what it must never show
    const QUrl base(qEnvironmentVariable("KASSIMO_TEST_PG"));
    QTest::newRow("malformed port") << "postgresql://kassimo:Pw-Malformed-77@127.0.0.1:noport/shop"
                                    << "127.0.0.1" << "Pw-Malformed-77";
    QTest::newRow("wrong password") << WithPassword("Pw-Wrong-4711") << "127.0.0.1" << "Pw-Wrong-4711";
    QTest::newRow("nobody listening") << "postgresql://kassimo:Pw-Closed-9@127.0.0.1:1/shop"
                                      << "127.0.0.1:1" << "Pw-Closed-9";
    QUrl missing = base;
    missing.setPath("/no_such_shop");
    QTest::newRow("no such database") << missing.toString() << "no_such_shop" << TestPassword();
  }
  void badAddressesAreRefusedWithoutThePassword() {
    QFETCH(QString, uri);
    QFETCH(QString, named);
    QFETCH(QString, secret);
    QString error;
    QVERIFY(Database::Connect(uri, &error) == nullptr);
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("请检查")), qPrintable(error));
    QVERIFY2(!error.contains(secret), qPrintable(error));
  }

  // A password may hold ? and # (and &, /, @): whatever libpq makes of the address, no
  // message ever shows the password or a piece of it.
  void passwordsWithSignsNeverShow_data() {
    QTest::addColumn<QString>("uri");  // %1: the test server's port
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("named");
    const QString secret = QStringLiteral("Pw?Quest#Hash1");
    QTest::newRow("in the user part, no such database")
        << "postgresql://kassimo_signs:Pw?Quest#Hash1@127.0.0.1:%1/no_such_shop" << secret << "no_such_shop";
    QTest::newRow("percent-encoded, no such database")
        << "postgresql://kassimo_signs:Pw%3FQuest%23Hash1@127.0.0.1:%1/no_such_shop" << secret
        << "no_such_shop";
    QTest::newRow("wrong user") << "postgresql://nobody_here:Pw?Quest#Hash1@127.0.0.1:%1/kassimo_test"
                                << secret << "nobody_here";
    QTest::newRow("as a parameter") << "postgresql://kassimo_signs@127.0.0.1:%1/no_such_shop?"
                                       "password=Pw?Quest#Hash1" << secret << "no_such_shop";
    QTest::newRow("parameter with an ampersand")
        << "postgresql://kassimo_signs@127.0.0.1:%1/shop?password=Pw&Quest#Hash1" << "Pw&Quest#Hash1"
        << "127.0.0.1";
    QTest::newRow("nobody listening") << "postgresql://kassimo_signs:Pw?Quest#Hash1@127.0.0.1:1/shop"
                                      << secret << "127.0.0.1:1";
    QTest::newRow("malformed port") << "postgresql://u:Pw?Quest#Hash1@127.0.0.1:noport/shop" << secret
                                    << "127.0.0.1";
    QTest::newRow("bad percent sign") << "postgresql://u:Pw%zzQuest#Hash1@127.0.0.1:%1/shop"
                                      << "Pw%zzQuest#Hash1" << "127.0.0.1";
    QTest::newRow("a slash") << "postgresql://u:Pw/Quest#Hash1@127.0.0.1:%1/shop" << "Pw/Quest#Hash1"
                             << "%2F";
    QTest::newRow("a slash, then a question mark")
        << "postgresql://u:Zq/Quest?Hash1@127.0.0.1:%1/shop" << "Zq/Quest?Hash1" << "127.0.0.1";
    QTest::newRow("an at sign") << "postgresql://u:Pw@Quest#Hash1@127.0.0.1:%1/shop" << "Pw@Quest#Hash1"
                                << "%40";
    QTest::newRow("key and value") << "host=127.0.0.1 port=1 user=u password=Pw?Quest#Hash1 dbname=shop"
                                   << secret << "127.0.0.1";
    QTest::newRow("key and value, unquoted blank")
        << "host=127.0.0.1 port=%1 user=u password=Pw Quest#Hash1" << "Pw Quest#Hash1" << "数据库地址";
    QTest::newRow("SSL key password") << "postgresql://u@127.0.0.1:1/shop?sslpassword=Ssl?Key#Hash1"
                                      << "Ssl?Key#Hash1" << "127.0.0.1:1";
  }
  void passwordsWithSignsNeverShow() {
    QFETCH(QString, uri);
    QFETCH(QString, password);
    QFETCH(QString, named);
    const QString port = QString::number(QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).port());
    uri = uri.replace("%1", port);
    QString error;
    QVERIFY(Database::Connect(uri, &error) == nullptr);
    QVERIFY2(error.contains(named), qPrintable(error));
    // Neither the password nor any piece of it between its signs.
    static const QRegularExpression signs("[?#&/@% ]");
    QStringList pieces = password.split(signs, Qt::SkipEmptyParts);
    pieces.append(password);
    pieces.append(QString::fromUtf8(QByteArray::fromPercentEncoding(password.toUtf8())));
    for (const QString &piece : pieces) {
      if (piece.size() >= 2 && piece != "Pw") QVERIFY2(!error.contains(piece), qPrintable(piece + ": " + error));
    }
    QVERIFY2(!error.contains("Quest") && !error.contains("Hash1"), qPrintable(error));
  }

  // The same signs, percent-encoded or as written, reach the server as the password.
  void passwordWithSignsLogsIn_data() {
    QTest::addColumn<QString>("uri");
    QTest::newRow("as written") << "postgresql://kassimo_signs:Pw?Quest#Hash1@127.0.0.1:%1/kassimo_test";
    QTest::newRow("percent-encoded")
        << "postgresql://kassimo_signs:Pw%3FQuest%23Hash1@127.0.0.1:%1/kassimo_test";
    QTest::newRow("as a parameter")
        << "postgresql://kassimo_signs@127.0.0.1:%1/kassimo_test?password=Pw%3FQuest%23Hash1";
    QTest::newRow("as a parameter, as written")
        << "postgresql://kassimo_signs@127.0.0.1:%1/kassimo_test?password=Pw?Quest#Hash1";
  }
  void passwordWithSignsLogsIn() {
    QFETCH(QString, uri);
    const QString port = QString::number(QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).port());
    QString error;
    auto db = Database::Connect(uri.replace("%1", port), &error);
    QVERIFY2(db, qPrintable(error));
    QCOMPARE(db->Scalar("SELECT current_user"), QString("kassimo_signs"));
    QVERIFY(!db->Describe().contains("Quest"));
    // A statement that fails names no password either.
    try {
      db->Exec("INSERT INTO no_such_table VALUES ('x')");
    } catch (const DbError &e) {
      QVERIFY(!e.message().contains("Quest"));
    }
  }

  void databaseOfAnotherProgramIsLeftAlone() {
    auto db = Fresh();
    db->Exec("CREATE TABLE orders (id integer)");
    const QString problem = ForeignDatabaseProblem(*db);
    QVERIFY2(problem.contains(QStringLiteral("其他程序")), qPrintable(problem));
    QVERIFY(problem.contains("orders"));
    QVERIFY(!problem.contains(TestPassword()));
    QCOMPARE(db->Tables(), QStringList{"orders"});
    CreateTables(*db, 2026);
    QCOMPARE(ForeignDatabaseProblem(*db), QString());
  }

  // The server drops the till's connection in the middle of a document: nothing of it is
  // stored, the reason is given, and the next try works on a new connection.
  void droppedConnectionLosesNothingAndRecovers() {
    auto db = Fresh();
    CreateTables(*db, 2026);
    auto admin = SecondConnection(*db);
    const QString pid = db->Scalar("SELECT pg_backend_pid()");
    const QString failure = RunInTransaction(*db, [&] {
      db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('lost')");
      admin->Query("SELECT pg_terminate_backend(?1::int)", {pid});
      QThread::msleep(100);
      db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('lost too')");
    });
    QVERIFY2(failure.contains(QStringLiteral("连接")), qPrintable(failure));
    QVERIFY(!failure.contains(TestPassword()));
    QVERIFY(!db->InTransaction());
    QCOMPARE(RunInTransaction(*db, [&] { db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('kept')"); }),
             QString());
    QCOMPARE(Column(*admin, "SELECT \"内容\" FROM \"记事板\" ORDER BY rowid"), QStringList{"kept"});
  }

  // The connection drops while COMMIT is on its way (a check run at commit time ends the
  // session): the till asks the server how the transaction ended instead of guessing, says
  // the work was not stored, and the next try stores it once.
  void connectionDroppedDuringCommitIsAskedAbout() {
    auto db = Fresh();
    CreateTables(*db, 2026);
    auto admin = SecondConnection(*db);
    admin->ExecScript(
        "CREATE FUNCTION end_session() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END$$; "
        "CREATE CONSTRAINT TRIGGER end_session AFTER INSERT ON \"记事板\" "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION end_session()");
    const QString failure = RunInTransaction(*db, [&] {
      db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('lost')");
    });
    QVERIFY2(failure.contains(QStringLiteral("提交时中断，本次保存未完成")), qPrintable(failure));
    QVERIFY(!failure.contains(TestPassword()));
    QVERIFY(!db->InTransaction());
    admin->Exec("DROP TRIGGER end_session ON \"记事板\"");
    QCOMPARE(RunInTransaction(*db, [&] { db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('kept')"); }),
             QString());
    QCOMPARE(Column(*admin, "SELECT \"内容\" FROM \"记事板\" ORDER BY rowid"), QStringList{"kept"});
  }

  // A server restarted while the till was idle: the next read simply works.
  void idleConnectionDroppedIsRenewed() {
    auto db = Fresh();
    CreateTables(*db, 2026);
    auto admin = SecondConnection(*db);
    admin->Query("SELECT pg_terminate_backend(?1::int)", {db->Scalar("SELECT pg_backend_pid()")});
    QThread::msleep(100);
    QCOMPARE(db->RecordCount("记事板"), 0);
    QCOMPARE(RunInTransaction(*db, [&] { db->Exec("INSERT INTO \"记事板\" (\"内容\") VALUES ('x')"); }),
             QString());
  }

  void describeNamesServerWithoutPassword() {
    auto db = Fresh();
    QVERIFY(db->Describe().startsWith("PostgreSQL kassimo@127.0.0.1:"));
    QVERIFY(!db->Describe().contains(TestPassword()));
  }
};

QTEST_GUILESS_MAIN(ServerDatabaseTest)
#include "tst_server_database.moc"
