/*
 * Looks for the alert sound in the run directory first and the installed one second, returning the
 * first regular file found or an empty text.
 */
#include "sales/alert_sound_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sales {

QString AlertSoundFile(const QString &runDirectory, const QString &installedDirectory) {
  for (const QString &directory : {runDirectory, installedDirectory}) {
    // An empty path would make QDir search the current directory.
    if (directory.isEmpty()) continue;
    const QString path = QDir(directory).filePath(AlertSoundName);
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QString AlertSoundFile(const QString &runDirectory) {
  return AlertSoundFile(runDirectory, InstalledDataDirectory());
}

QString InstalledDataDirectory() {
#ifdef KASSIMO_DATA_FROM_BIN
  // applicationDirPath needs an existing application object.
  if (QCoreApplication::instance() == nullptr) return {};
  return QDir::cleanPath(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KASSIMO_DATA_FROM_BIN)));
#else
  return {};
#endif
}

}  // namespace sales
