#include <QTemporaryDir>
#include <QtTest>

#include "fresh_database_helper.h"
#include "server_dump_helper.h"
#include "store/offline_switch.h"
#include "store/postgres_database.h"

// The database of a till that may sell offline: the server while it answers; a read that
// finds it gone is read again from the copy, and the till is offline from then on; a write is
// never done twice, nor on the copy in the server's stead.
namespace {

// Keeps every connection out of the database, and drops those it has: the server as good as
// gone for this till.
void ShutOut(const QString &database, bool out) {
  store::Database *admin = TestServerAdmin(nullptr);
  admin->Exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2").arg(database, out ? "false" : "true"));
  if (!out) return;
  admin->Query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ?1"),
               {database});
  QThread::msleep(100);
}

}  // namespace

class OfflineSwitchTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_uri;
  QString m_database;
  std::unique_ptr<store::OfflineSwitch> m_switch;
  QStringList m_told;
  int m_opened = 0;

  std::unique_ptr<store::Database> Copy() {
    QString error;
    auto copy = store::Database::Open(QDir(m_dir.path()).filePath(QStringLiteral("copy.db")), &error);
    if (!copy) qFatal("no copy: %s", qPrintable(error));
    return copy;
  }
  QString Goods(store::Database &db) {
    return db.Scalar(QStringLiteral("SELECT \"名称\" FROM \"货品\" WHERE \"条码\" = ?1"), {QStringLiteral("A")});
  }

 private slots:
  void initTestCase() { RequireTestServer(); }
  void init() {
    m_uri = FreshServerDatabaseUri(QStringLiteral("public"));
    m_database = QUrl(m_uri).path().mid(1);
    QString error;
    auto server = store::Database::Connect(m_uri, &error);
    QVERIFY2(server, qPrintable(error));
    server->Exec(QStringLiteral("CREATE TABLE \"货品\" (\"条码\" text, \"名称\" text)"));
    server->Exec(QStringLiteral("INSERT INTO \"货品\" VALUES ('A', '服务器上的铅笔')"));
    auto copy = Copy();
    copy->Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"货品\" (\"条码\" text, \"名称\" text)"));
    copy->Exec(QStringLiteral("DELETE FROM \"货品\""));
    copy->Exec(QStringLiteral("INSERT INTO \"货品\" VALUES ('A', '副本中的铅笔')"));
    m_switch = std::make_unique<store::OfflineSwitch>(std::move(server));
    m_told.clear();
    m_opened = 0;
    m_switch->OnServerLost([this](const QString &reason) { m_told.append(reason); });
    m_switch->SetFallback([this] {
      ++m_opened;
      return Copy();
    });
  }
  void cleanup() {
    m_switch.reset();
    ShutOut(m_database, false);
  }

  void readsGoToTheServerWhileItAnswers() {
    QCOMPARE(Goods(*m_switch), QStringLiteral("服务器上的铅笔"));
    QVERIFY(!m_switch->Offline());
    QCOMPARE(m_opened, 0);
    QCOMPARE(m_switch->Kind(), store::Database::Engine::Postgres);
    QCOMPARE(store::ServerConnection(*m_switch), dynamic_cast<store::PostgresDatabase *>(&m_switch->Server()));
  }

  void aReadThatFindsTheServerGoneIsReadFromTheCopy() {
    ShutOut(m_database, true);
    QCOMPARE(Goods(*m_switch), QStringLiteral("副本中的铅笔"));
    QVERIFY(m_switch->Offline());
    QVERIFY(!m_told.isEmpty());
    QVERIFY(m_switch->Describe().contains(QStringLiteral("离线")));
    // From now on the copy answers without the server being tried again.
    QCOMPARE(Goods(*m_switch), QStringLiteral("副本中的铅笔"));
    QCOMPARE(m_opened, 1);
    ShutOut(m_database, false);
    m_switch->GoOnline();
    QCOMPARE(Goods(*m_switch), QStringLiteral("服务器上的铅笔"));
  }

  // A write is the caller's to decide about: it fails, and nothing lands on the copy.
  void aWriteThatFindsTheServerGoneFailsAndTouchesNoCopy() {
    ShutOut(m_database, true);
    QVERIFY_THROWS_EXCEPTION(store::DbError,
                             m_switch->Exec(QStringLiteral("UPDATE \"货品\" SET \"名称\" = '改过'")));
    QVERIFY(!m_switch->Offline());
    QCOMPARE(m_opened, 0);
    QVERIFY(!m_told.isEmpty());
    QCOMPARE(Goods(*Copy()), QStringLiteral("副本中的铅笔"));
    const QString failure = store::RunInTransaction(*m_switch, [&] {
      m_switch->Exec(QStringLiteral("UPDATE \"货品\" SET \"名称\" = '改过'"));
    });
    QVERIFY(!failure.isEmpty());
    QVERIFY(!m_switch->Offline());
  }

  // A read inside a transaction belongs to the server's work, which went with the link.
  void aReadInsideATransactionIsNotReadFromTheCopy() {
    m_switch->Begin();
    QCOMPARE(Goods(*m_switch), QStringLiteral("服务器上的铅笔"));
    QVERIFY(!m_switch->GoOffline(Copy()));
    ShutOut(m_database, true);
    QVERIFY_THROWS_EXCEPTION(store::DbError, Goods(*m_switch));
    QCOMPARE(m_opened, 0);
    m_switch->Rollback();
    QVERIFY(!m_switch->InTransaction());
    QCOMPARE(Goods(*m_switch), QStringLiteral("副本中的铅笔"));
  }

  // A server that refuses a statement for a reason of its own is not a server gone.
  void aFailureOfTheStatementItselfStaysOnTheServer() {
    QVERIFY_THROWS_EXCEPTION(store::DbError, m_switch->Exec(QStringLiteral("SELECT 1/0")));
    QVERIFY(!m_switch->Offline());
    QVERIFY(m_told.isEmpty());
  }

  void offlineTheCopyTakesTransactions() {
    QVERIFY(m_switch->GoOffline(Copy()));
    QCOMPARE(store::RunInTransaction(*m_switch, [&] {
               m_switch->Exec(QStringLiteral("UPDATE \"货品\" SET \"名称\" = '改过'"));
             }),
             QString());
    QCOMPARE(Goods(*Copy()), QStringLiteral("改过"));
    QCOMPARE(Goods(m_switch->Server()), QStringLiteral("服务器上的铅笔"));
  }
};

QTEST_GUILESS_MAIN(OfflineSwitchTest)
#include "tst_offline_switch.moc"
