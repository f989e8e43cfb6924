#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "fresh_database_helper.h"
#include "server_dump_helper.h"
#include "store/backup.h"
#include "store/server_backup.h"

using namespace store;

// The daily pg_dump of a server shop, below the window: what pg_dump is handed, the dumps
// kept, and a dump stopped half-way. The options page's tests drive the same dump through
// the window, including the ones that fail.
namespace {

const QDate Today(2026, 3, 9);

std::unique_ptr<Database> Fresh() {
  QString error;
  auto db = Database::Connect(FreshServerUri(), &error);
  if (!db) qFatal("connect failed: %s", qPrintable(error));
  CreateTables(*db, 2026);
  return db;
}

QString TestPassword() { return QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).password(); }

// Writes its arguments, one a line, and the password it was given beside itself, then the
// dump file named by --file.
QString RecordingPgDump(const QString &directory) {
  return WriteScript(directory, "recording_pg_dump",
                     QStringLiteral("[ \"$1\" = --version ] && echo 'pg_dump (PostgreSQL) 99.0' && exit 0\n"
                                    "printf '%s\\n' \"$@\" > '%1/arguments'\n"
                                    "printf '%s' \"$PGPASSWORD\" > '%1/password'\n"
                                    "for a in \"$@\"; do case $a in --file=*) echo dump > \"${a#--file=}\";; esac; done\n")
                         .arg(directory));
}

}  // namespace

class ServerBackupTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  // The password goes to pg_dump in its environment only: the command line, which every user
  // of the machine can read, holds the connection without it.
  void pgDumpIsHandedTheConnectionWithoutThePassword() {
    auto db = Fresh();
    QTemporaryDir run, tools;
    const QString program = RecordingPgDump(tools.path());
    const std::optional<ServerDump> dump = PlanServerDump(*db, run.path(), Today, program);
    QVERIFY(dump.has_value());
    std::atomic<bool> cancel = false;
    QCOMPARE(RunServerDump(*dump, cancel), QString());

    QFile argumentsFile(tools.filePath("arguments"));
    QVERIFY(argumentsFile.open(QIODevice::ReadOnly));
    const QString arguments = QString::fromUtf8(argumentsFile.readAll());
    QVERIFY2(!arguments.contains(TestPassword()), qPrintable(arguments));
    const QString schema = db->Scalar("SELECT current_schema()");
    const QUrl server(qEnvironmentVariable("KASSIMO_TEST_PG"));
    for (const QString &expected :
         {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
          QStringLiteral("--schema=\"%1\"").arg(schema),
          QStringLiteral("host='%1'").arg(server.host()),
          QStringLiteral("port='%1'").arg(server.port()), QStringLiteral("user='kassimo'"),
          QStringLiteral("dbname='kassimo_test'")}) {
      QVERIFY2(arguments.contains(expected), qPrintable(expected + " not in " + arguments));
    }
    QFile password(tools.filePath("password"));
    QVERIFY(password.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(password.readAll()), TestPassword());

    QCOMPARE(BackupFiles(run.path(), ServerBackupExtension),
             QStringList{QDir(BackupDirectory(run.path())).filePath("data1-20260309.dump")});
    // Taken once a day.
    QVERIFY(!PlanServerDump(*db, run.path(), Today, program).has_value());
    QVERIFY(PlanServerDump(*db, run.path(), Today.addDays(1), program).has_value());
  }

  // The SSL key's password is not on the command line either: libpq reads no variable for it,
  // so it goes in a service file only this user can read, removed once the dump ends.
  void sslKeyPasswordGoesInAServiceFileOnly() {
    QString error;
    auto db = Database::Connect(FreshServerUri() + "&sslpassword=Ssl%3FKey%23Hash1", &error);
    QVERIFY2(db, qPrintable(error));
    CreateTables(*db, 2026);
    QTemporaryDir run, tools;
    const QString program = WriteScript(
        tools.path(), "service_pg_dump",
        QStringLiteral("[ \"$1\" = --version ] && echo 'pg_dump (PostgreSQL) 99.0' && exit 0\n"
                       "printf '%s\\n' \"$@\" > '%1/arguments'\n"
                       "cat \"$PGSERVICEFILE\" > '%1/service'\n"
                       "stat -c %a \"$PGSERVICEFILE\" > '%1/mode'\n"
                       "printf '%s' \"$PGSERVICEFILE\" > '%1/path'\n"
                       "for a in \"$@\"; do case $a in --file=*) echo dump > \"${a#--file=}\";; esac; done\n")
            .arg(tools.path()));
    std::atomic<bool> cancel = false;
    QCOMPARE(RunServerDump(*PlanServerDump(*db, run.path(), Today, program), cancel), QString());
    const auto read = [&tools](const char *name) {
      QFile file(tools.filePath(name));
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString arguments = read("arguments");
    QVERIFY2(!arguments.contains("Key") && !arguments.contains("Hash1"), qPrintable(arguments));
    QVERIFY2(arguments.contains("service=kassimo_dump"), qPrintable(arguments));
    QCOMPARE(read("service"), QStringLiteral("[kassimo_dump]\nsslpassword=Ssl?Key#Hash1\n"));
    QCOMPARE(read("mode").trimmed(), QStringLiteral("600"));
    QVERIFY(!read("path").isEmpty());
    QVERIFY(!QFileInfo::exists(read("path")));

    // The real pg_dump takes the connection so handed over.
    QTemporaryDir realRun;
    QCOMPARE(RunServerDump(*PlanServerDump(*db, realRun.path(), Today, FindPgDump()), cancel),
             QString());
    QCOMPARE(BackupFiles(realRun.path(), ServerBackupExtension).size(), 1);
  }

  // The newest thirty dumps are kept; the file copies of the same run directory (a shop that
  // moved to the server) are not the dump's to remove.
  void keepsTheNewestThirtyDumpsAndLeavesFileCopiesAlone() {
    auto db = Fresh();
    db->Exec("INSERT INTO \"库存表\" (\"条码\", \"数量\") VALUES ('A', '3')");
    QTemporaryDir run;
    QDir backups(BackupDirectory(run.path()));
    QVERIFY(backups.mkpath("."));
    for (int day = 1; day <= BackupsKept; ++day) {
      QFile(backups.filePath(BackupName(QDate(2026, 1, day), ServerBackupExtension)))
          .open(QIODevice::WriteOnly);
    }
    QFile(backups.filePath(BackupName(QDate(2025, 1, 1)))).open(QIODevice::WriteOnly);
    std::atomic<bool> cancel = false;
    QCOMPARE(RunServerDump(*PlanServerDump(*db, run.path(), Today, FindPgDump()), cancel), QString());
    const QStringList dumps = BackupFiles(run.path(), ServerBackupExtension);
    QCOMPARE(dumps.size(), BackupsKept);
    QVERIFY(dumps.first().endsWith("data1-20260309.dump"));
    QVERIFY(dumps.last().endsWith("data1-20260102.dump"));
    QCOMPARE(BackupFiles(run.path()).size(), 1);
    QString error;
    auto restored = RestoreIntoFreshDatabase(dumps.first(), db->Scalar("SELECT current_schema()"), &error);
    QVERIFY2(restored, qPrintable(error));
    QCOMPARE(restored->Query("SELECT \"条码\", \"数量\" FROM \"库存表\""), (Rows{{"A", "3"}}));
  }

  // The program closing during a dump stops it: no half dump is left under any name.
  void stoppedDumpLeavesNothing() {
    auto db = Fresh();
    QTemporaryDir run, tools;
    const QString program = WriteScript(
        tools.path(), "slow_pg_dump",
        "[ \"$1\" = --version ] && echo 'pg_dump (PostgreSQL) 99.0' && exit 0\n"
        "for a in \"$@\"; do case $a in --file=*) echo half > \"${a#--file=}\";; esac; done\n"
        "exec sleep 60\n");
    std::atomic<bool> cancel = false;
    std::thread closing([&cancel] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      cancel = true;
    });
    QElapsedTimer timer;
    timer.start();
    const QString reason = RunServerDump(*PlanServerDump(*db, run.path(), Today, program), cancel);
    closing.join();
    QCOMPARE(reason, QStringLiteral("备份已中止"));
    QVERIFY(timer.elapsed() < 30000);
    QCOMPARE(QDir(BackupDirectory(run.path())).entryList(QDir::Files), QStringList());
  }
};

QTEST_GUILESS_MAIN(ServerBackupTest)
#include "tst_server_backup.moc"
