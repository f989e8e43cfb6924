#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/database.h"

// Daily copies of data1.mdb in backup/ under the run directory, taken with SQLite's online
// backup before the first write of each day, so a damaged file can be replaced by
// yesterday's state at worst. The newest 30 are kept.
namespace store {

inline constexpr int BackupsKept = 30;
// data1-20261213.mdb: a copy of the file; data1-20261213.dump: a dump of a server's data.
inline const QString FileBackupExtension = QStringLiteral("mdb");
inline const QString ServerBackupExtension = QStringLiteral("dump");

QString BackupDirectory(const QString &runDirectory);
// The backup of day, with the extension of its kind.
QString BackupName(const QDate &day, const QString &extension = FileBackupExtension);
// Backup files of one kind, newest first.
QStringList BackupFiles(const QString &runDirectory,
                        const QString &extension = FileBackupExtension);
// Removes all but the newest BackupsKept of one kind.
void RemoveOldBackups(const QString &runDirectory, const QString &extension);
// Copies the open database into target; empty on success, else the reason.
QString CopyDatabase(Database &db, const QString &target);
// Takes today's copy unless there is one, then removes all but the newest BackupsKept.
// Returns the reason when the copy failed.
QString BackupIfDue(Database &db, const QString &runDirectory, const QDate &today);
// Installs BackupIfDue as the database's before-write hook; a failed copy is passed to
// failed (the write itself goes on).
void InstallDailyBackup(Database &db, const QString &runDirectory,
                        std::function<void(const QString &reason)> failed = {});
// The newest backup that opens as a sound database; empty when none.
QString NewestGoodBackup(const QString &runDirectory);
// Replaces data1.mdb (closed) by backup; the current file is kept aside under a name
// returned in keptAside. Empty on success, else the reason.
QString RestoreBackup(const QString &runDirectory, const QString &backup, QString *keptAside);
// Replaces the data of the open database by backup while the program runs, so every page
// keeps its connection. The backup is checked first, and a copy of the current data is kept
// aside in the run directory (its name in keptAside) before anything is replaced. The
// replacement is one write: it lands whole or not at all. Empty on success, else the reason.
QString RestoreBackupInPlace(Database &db, const QString &runDirectory, const QString &backup,
                             QString *keptAside);

}  // namespace store
