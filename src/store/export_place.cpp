#include "store/export_place.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "store/backup.h"

namespace store {

namespace {

// The file path would reach once links are followed; a file not there yet is named by its
// folder's real path. Empty when the folder does not exist (nothing can be written there).
QString RealTarget(const QString &path) {
  QFileInfo file(path);
  if (file.exists()) return file.canonicalFilePath();
  // A link pointing at nothing yet would be written through to its target.
  if (file.isSymLink()) file = QFileInfo(file.symLinkTarget());
  const QString folder = file.absoluteDir().canonicalPath();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(file.fileName());
}

QString RealFolder(const QString &path) {
  const QString real = QDir(path).canonicalPath();
  return real.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : real;
}

bool IsDatabaseFile(const Shop &shop, const QString &target) {
  if (shop.db.Kind() != Database::Engine::Sqlite) return false;
  const QString database = RealTarget(shop.db.Path());
  if (database.isEmpty()) return false;
  // The engine's companions hold committed data too until they are folded in.
  for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
    if (target == database + QLatin1String(suffix)) return true;
  }
  return false;
}

}  // namespace

QString ExportPlaceRefusal(const Shop &shop, const QString &path) {
  const QString target = RealTarget(path);
  if (target.isEmpty()) return QString();
  const QString shown = QDir::toNativeSeparators(path);
  if (IsDatabaseFile(shop, target)) {
    return QStringLiteral("%1 是商店的数据库文件，导出不会覆盖它，请另选文件名和位置。").arg(shown);
  }
  const QString backups = RealFolder(BackupDirectory(shop.runDirectory));
  if (target.startsWith(backups + QLatin1Char('/'))) {
    return QStringLiteral("%1 在备份目录中，导出不会写到那里，请另选位置。").arg(shown);
  }
  if (QFileInfo(target).path() == RealFolder(shop.runDirectory)) {
    return QStringLiteral("%1 在运行目录中，那里放着商店自己的文件（data1.mdb、config.ini 等），"
                          "导出不会写到那里，请另选位置。")
        .arg(shown);
  }
  return QString();
}

QString WriteExportFile(const Shop &shop, const QString &path, const QByteArray &bytes) {
  if (const QString refusal = ExportPlaceRefusal(shop, path); !refusal.isEmpty()) return refusal;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace store
