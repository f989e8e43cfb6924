/*
 * Exercises the daily backup and both ways of restoring on real database files, each test in a
 * temporary directory of its own. A backup is taken from an open connection, either by the
 * installed hook or by BackupIfDue with a chosen date, then found again through BackupFiles or
 * NewestGoodBackup and handed to a restore. The backup and restore calls answer with a message
 * that is empty on success, so the tests check isEmpty() both ways. RestoreBackup works with the
 * connection closed, RestoreBackupInPlace through the open one.
 */
#include <QtTest>

#include "store/backup.h"
#include "store/schema.h"

using namespace store;

namespace {
// A helper that returns a value cannot use QVERIFY, so a failed open ends the whole run through
// qFatal.
std::unique_ptr<Database> OpenIn(const QString &dir) {
  QString error;
  auto db = Database::Open(QDir(dir).filePath("data1.mdb"), &error);
  if (!db) qFatal("open failed: %s", qPrintable(error));
  return db;
}
}  // namespace

class BackupTest : public QObject {
  Q_OBJECT
 private slots:
  void firstWriteOfTheDayKeepsACopyOfTheStateBeforeIt() {
    QTemporaryDir dir;
    auto db = OpenIn(dir.path());
    CreateTables(*db, 2026);
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"before"});
    // The order matters: had the hook been installed one line earlier, "before" would itself be
    // the first write and the copy would lack it.
    InstallDailyBackup(*db, dir.path());
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"after"});
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"later"});
    const QStringList files = BackupFiles(dir.path());
    QCOMPARE(files.size(), 1);
    QString error;
    auto copy = Database::Open(files.first(), &error, false);
    QVERIFY(copy);
    QCOMPARE(copy->Query("SELECT \"条码\" FROM \"库存表\""), (Rows{{"before"}}));
  }

  void keepsTheNewestThirty() {
    QTemporaryDir dir;
    auto db = OpenIn(dir.path());
    CreateTables(*db, 2026);
    // The date is passed in, so 33 days pass without waiting. They run from 1 January to 2
    // February; with thirty kept, the first three go and 4 January is the oldest left. The list is
    // newest first.
    for (int day = 0; day < 33; ++day) {
      QVERIFY(BackupIfDue(*db, dir.path(), QDate(2026, 1, 1).addDays(day)).isEmpty());
    }
    const QStringList files = BackupFiles(dir.path());
    QCOMPARE(files.size(), BackupsKept);
    QVERIFY(files.first().endsWith("data1-20260202.mdb"));
    QVERIFY(files.last().endsWith("data1-20260104.mdb"));
  }

  void restoreKeepsTheCurrentFileAside() {
    QTemporaryDir dir;
    {
      // The inner scope destroys the connection, so the file is closed before its content is
      // overwritten below.
      auto db = OpenIn(dir.path());
      CreateTables(*db, 2026);
      db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"saved"});
      QVERIFY(BackupIfDue(*db, dir.path(), QDate(2026, 3, 1)).isEmpty());
    }
    // WriteOnly truncates the database, so the seven bytes written here become its whole content
    // and can be recognised in the copy set aside.
    QFile damaged(QDir(dir.path()).filePath("data1.mdb"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("damaged");
    damaged.close();
    const QString backup = NewestGoodBackup(dir.path());
    QVERIFY(!backup.isEmpty());
    QString aside;
    QVERIFY(RestoreBackup(dir.path(), backup, &aside).isEmpty());
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("damaged"));
    auto db = OpenIn(dir.path());
    QCOMPARE(db->Scalar("SELECT \"条码\" FROM \"库存表\""), QStringLiteral("saved"));
  }

  void restoreInPlaceReplacesTheDataAndKeepsTheCurrentDataAside() {
    QTemporaryDir dir;
    auto db = OpenIn(dir.path());
    CreateTables(*db, 2026);
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"backed up"});
    QVERIFY(BackupIfDue(*db, dir.path(), QDate(2026, 3, 1)).isEmpty());
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"after the backup"});
    db->Exec("CREATE TABLE \"2026新表\" (\"x\" text)");

    QString aside;
    QCOMPARE(RestoreBackupInPlace(*db, dir.path(), BackupFiles(dir.path()).first(), &aside),
             QString());
    // The same connection sees the backup's data and schema at once.
    QCOMPARE(db->Query("SELECT \"条码\" FROM \"库存表\""), (Rows{{"backed up"}}));
    // This table was created after the backup, so its absence shows that the schema went back too,
    // not just the records.
    QVERIFY(!db->TableExists("2026新表"));
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"new sale"});
    // One record from the backup plus the new sale: the connection can still write after its
    // content was replaced.
    QCOMPARE(db->RecordCount("库存表"), 2);
    QCOMPARE(db->Scalar("PRAGMA integrity_check"), QStringLiteral("ok"));

    QVERIFY(aside.startsWith(dir.path()));
    QString error;
    auto kept = Database::Open(aside, &error, false);
    QVERIFY(kept);
    QCOMPARE(kept->Query("SELECT \"条码\" FROM \"库存表\" ORDER BY rowid"),
             (Rows{{"backed up"}, {"after the backup"}}));

    // A second restore in the same second keeps the first copy.
    QString second;
    QVERIFY(RestoreBackupInPlace(*db, dir.path(), BackupFiles(dir.path()).first(), &second)
                .isEmpty());
    QVERIFY(second != aside);
    QVERIFY(QFileInfo::exists(aside));
  }

  void restoreInPlaceRefusesAnUnusableBackupAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a database") << QByteArray("not a database");
    // SQLite opens a file of zero bytes as a valid, empty database, so this case needs its own
    // row: restoring it would wipe the shop's data without an error.
    QTest::newRow("empty file") << QByteArray();
  }
  void restoreInPlaceRefusesAnUnusableBackupAndChangesNothing() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    auto db = OpenIn(dir.path());
    CreateTables(*db, 2026);
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"current"});
    QFile bad(QDir(dir.path()).filePath("bad.mdb"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(content);
    bad.close();
    QString aside;
    QVERIFY(!RestoreBackupInPlace(*db, dir.path(), bad.fileName(), &aside).isEmpty());
    QVERIFY(aside.isEmpty());
    QCOMPARE(db->Query("SELECT \"条码\" FROM \"库存表\""), (Rows{{"current"}}));
  }

  void restoreInPlaceWaitsForAnUnfinishedSave() {
    QTemporaryDir dir;
    auto db = OpenIn(dir.path());
    CreateTables(*db, 2026);
    QVERIFY(BackupIfDue(*db, dir.path(), QDate(2026, 3, 1)).isEmpty());
    db->Begin();
    db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"in progress"});
    QString aside;
    // With a transaction open the restore returns a message instead of blocking. The transaction
    // stays usable, so the Commit below still stores its one record.
    QVERIFY(!RestoreBackupInPlace(*db, dir.path(), BackupFiles(dir.path()).first(), &aside)
                 .isEmpty());
    db->Commit();
    QCOMPARE(db->RecordCount("库存表"), 1);
  }

  void damagedBackupsAreSkipped() {
    QTemporaryDir dir;
    QDir().mkpath(BackupDirectory(dir.path()));
    // The name follows the same date pattern as a real backup, so the file is rejected for its
    // content. As it is the sole candidate, the answer is an empty path.
    QFile bad(QDir(BackupDirectory(dir.path())).filePath("data1-20260301.mdb"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    bad.close();
    QVERIFY(NewestGoodBackup(dir.path()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
