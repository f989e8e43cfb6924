/*
 * Makes a daily copy of the SQLite database and puts one back when needed. The before-write hook
 * calls BackupIfDue, which has CopyDatabase fill a partial file, rename it to the day's name, and
 * then prunes old copies. Restoring has two routes: RestoreBackup swaps files while the database
 * is closed, and RestoreBackupInPlace writes the backup's pages through the open connection. Both
 * keep the replaced data under a KeptAsideName. Functions report failure as a text, and the empty
 * text means success.
 */
#include "store/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "store/clock.h"
#include "store/sqlite_database.h"

namespace store {

namespace {
const QString DatabaseName = QStringLiteral("data1.mdb");

// Where the data being replaced is kept: beside data1.mdb, named by the moment of the restore.
QString KeptAsideName(const QString &runDirectory) {
  QDir dir(runDirectory);
  QString name = dir.filePath(
      QStringLiteral("data1-%1.mdb.old").arg(Now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
  // Two restores within one second must not overwrite the first copy.
  for (int n = 2; QFileInfo::exists(name); ++n) {
    // The first clash gets "-2" after the time, the next "-3", until a free name is found.
    name = dir.filePath(QStringLiteral("data1-%1-%2.mdb.old")
                            .arg(Now().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                            .arg(n));
  }
  return name;
}

// The reason a backup file cannot be restored from, or the empty text when it is sound.
QString CheckBackupFile(const QString &backup) {
  QString error;
  auto candidate = Database::Open(backup, &error, false);
  if (!candidate) return error;
  try {
    // quick_check answers with the single row "ok" when it finds nothing wrong, otherwise with
    // rows of problems, of which Scalar passes on the first.
    const QString check = candidate->Scalar(QStringLiteral("PRAGMA quick_check"));
    if (check != QStringLiteral("ok")) return QStringLiteral("备份文件已损坏：") + check;
    // An empty file opens as an empty database; restoring it would wipe the shop's data.
    if (!candidate->TableExists(QStringLiteral("库存表"))) {
      return QStringLiteral("备份文件中没有收银数据");
    }
  } catch (const DbError &e) {
    // A file can open and still fail when it is read, so errors thrown by the queries become a
    // reason too.
    return e.message();
  }
  return {};
}
}  // namespace

QString BackupDirectory(const QString &runDirectory) {
  return QDir(runDirectory).filePath(QStringLiteral("backup"));
}

// The day is written as year, month, day with leading zeros, so sorting names as text also sorts
// them by day. BackupFiles relies on this for its newest-first order.
QString BackupName(const QDate &day, const QString &extension) {
  return QStringLiteral("data1-%1.%2").arg(day.toString(QStringLiteral("yyyyMMdd")), extension);
}

QStringList BackupFiles(const QString &runDirectory, const QString &extension) {
  QDir dir(BackupDirectory(runDirectory));
  QStringList files;
  // The pattern must match the whole name, so a copy still ending in ".part" is not listed as a
  // backup.
  for (const QString &name : dir.entryList({QStringLiteral("data1-*.") + extension}, QDir::Files,
                                           QDir::Name | QDir::Reversed)) {
    files.append(dir.filePath(name));
  }
  return files;
}

void RemoveOldBackups(const QString &runDirectory, const QString &extension) {
  const QStringList files = BackupFiles(runDirectory, extension);
  // The list is newest first, so with 32 files the indexes 30 and 31, the two oldest, are deleted.
  for (int i = BackupsKept; i < files.size(); ++i) QFile::remove(files[i]);
}

namespace {
// The page-by-page copy exists only between SQLite files; a server's data is copied by the
// server's own tools.
SqliteDatabase *FileDatabase(Database &db) { return dynamic_cast<SqliteDatabase *>(&db); }
const QString NotAFile = QStringLiteral("数据库在服务器上，不能以文件备份或恢复");
}  // namespace

QString CopyDatabase(Database &db, const QString &target) {
  SqliteDatabase *file = FileDatabase(db);
  if (file == nullptr) return NotAFile;
  const QString partial = target + QStringLiteral(".part");
  // A partial file left by an interrupted run is cleared, so the copy starts from a new file.
  QFile::remove(partial);
  sqlite3 *destination = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(partial).constData(), &destination,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails. It carries the error text, so
    // it is read first and closed afterwards.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(destination));
    sqlite3_close_v2(destination);
    return reason;
  }
  sqlite3_backup *backup = sqlite3_backup_init(destination, "main", file->Handle(), "main");
  // A page count of -1 copies everything in one call, so success is SQLITE_DONE; SQLITE_OK would
  // mean that pages remain.
  int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
  if (backup) sqlite3_backup_finish(backup);
  // Finishing the backup leaves its error on the destination connection, so the text is taken
  // after the finish and before the close.
  const QString reason = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(destination));
  sqlite3_close_v2(destination);
  if (!reason.isEmpty()) {
    QFile::remove(partial);
    return reason;
  }
  // Only a complete copy takes the backup's name.
  QFile::remove(target);
  // QFile::rename refuses to overwrite, which is why an existing target is removed first.
  if (!QFile::rename(partial, target)) return QStringLiteral("无法保存备份文件");
  return {};
}

QString BackupIfDue(Database &db, const QString &runDirectory, const QDate &today) {
  const QString directory = BackupDirectory(runDirectory);
  const QString target = QDir(directory).filePath(BackupName(today));
  // The file's existence is the only record that today's copy was made. A failed copy leaves no
  // such file, so the next call tries again.
  if (QFileInfo::exists(target)) return {};
  if (!QDir().mkpath(directory)) return QStringLiteral("无法创建备份目录");
  const QString reason = CopyDatabase(db, target);
  if (!reason.isEmpty()) return reason;
  // Pruning follows a successful copy, so a run of failed copies does not use up the old backups.
  RemoveOldBackups(runDirectory, FileBackupExtension);
  return {};
}

void InstallDailyBackup(Database &db, const QString &runDirectory,
                        std::function<void(const QString &reason)> failed) {
  if (FileDatabase(db) == nullptr) return;
  // The hook refers to db itself but holds its own copies of the directory and the callback. The
  // date is read at each call, so a program left running past midnight makes a new copy before the
  // new day's first write.
  db.SetBeforeWriteHook([&db, runDirectory, failed] {
    const QString reason = BackupIfDue(db, runDirectory, Now().date());
    if (!reason.isEmpty() && failed) failed(reason);
  });
}

QString NewestGoodBackup(const QString &runDirectory) {
  for (const QString &file : BackupFiles(runDirectory)) {
    // Stops at the first file that passes, so older backups are opened only when the newer ones
    // are damaged.
    if (CheckBackupFile(file).isEmpty()) return file;
  }
  return {};
}

// Works on files alone, so no connection may have the database open. The backup's content is not
// examined here; NewestGoodBackup does that when choosing one.
QString RestoreBackup(const QString &runDirectory, const QString &backup, QString *keptAside) {
  const QString current = QDir(runDirectory).filePath(DatabaseName);
  const QString aside = KeptAsideName(runDirectory);
  if (QFileInfo::exists(current) && !QFile::rename(current, aside)) {
    return QStringLiteral("无法移开当前数据库文件");
  }
  // The write-ahead files belong to the file moved aside.
  for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFileInfo::exists(current + suffix)) QFile::rename(current + suffix, aside + suffix);
  }
  // QFile::copy does not overwrite either, so this depends on the current file having been moved
  // away above.
  if (!QFile::copy(backup, current)) {
    QFile::rename(aside, current);
    return QStringLiteral("无法复制备份文件");
  }
  // The copy takes over the backup's permissions, so a read-only backup would otherwise give a
  // database that cannot be written.
  QFile::setPermissions(current, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  // Without a current file nothing was moved aside, and the caller gets an empty name.
  if (keptAside) *keptAside = QFileInfo::exists(aside) ? aside : QString();
  return {};
}

QString RestoreBackupInPlace(Database &db, const QString &runDirectory, const QString &backup,
                             QString *keptAside) {
  SqliteDatabase *file = FileDatabase(db);
  if (file == nullptr) return NotAFile;
  // SQLite cannot overwrite a database through a connection that is in the middle of a
  // transaction.
  if (db.InTransaction()) return QStringLiteral("有未完成的保存，请稍后再试");
  if (const QString reason = CheckBackupFile(backup); !reason.isEmpty()) return reason;
  const QString aside = KeptAsideName(runDirectory);
  if (const QString reason = CopyDatabase(db, aside); !reason.isEmpty()) {
    return QStringLiteral("无法保留当前数据：") + reason;
  }
  sqlite3 *source = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(backup).constData(), &source, SQLITE_OPEN_READONLY,
                      nullptr) != SQLITE_OK) {
    const QString reason = QString::fromUtf8(sqlite3_errmsg(source));
    sqlite3_close_v2(source);
    return reason;
  }
  // One step copies every page under one write lock: readers see the old or the new data.
  sqlite3_backup *copy = sqlite3_backup_init(file->Handle(), "main", source, "main");
  const int rc = copy ? sqlite3_backup_step(copy, -1) : SQLITE_ERROR;
  if (copy) sqlite3_backup_finish(copy);
  // Here the open database is the destination, so the error text comes from its connection and not
  // from the backup's.
  const QString reason =
      rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(file->Handle()));
  sqlite3_close_v2(source);
  if (!reason.isEmpty()) return reason;
  if (keptAside) *keptAside = aside;
  return {};
}

}  // namespace store
