#include <QtTest>

#include "store/backup.h"
#include "store/schema.h"

using namespace store;

namespace {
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
      auto db = OpenIn(dir.path());
      CreateTables(*db, 2026);
      db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"saved"});
      QVERIFY(BackupIfDue(*db, dir.path(), QDate(2026, 3, 1)).isEmpty());
    }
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

  void damagedBackupsAreSkipped() {
    QTemporaryDir dir;
    QDir().mkpath(BackupDirectory(dir.path()));
    QFile bad(QDir(BackupDirectory(dir.path())).filePath("data1-20260301.mdb"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    bad.close();
    QVERIFY(NewestGoodBackup(dir.path()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
