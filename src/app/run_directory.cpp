/*
 * Settles where the shop's files live and makes that directory ready for use. ChooseRunDirectory
 * only picks a path; PrepareRunDirectory then creates and tests it, and an empty return means
 * failure, with the text for ShowRunDirectoryError in error.
 */
#include "app/run_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryFile>

// The resources live in a static library: they are linked in only when named here.
static void LoadResources() { Q_INIT_RESOURCE(resources); }

namespace app {

QString ChooseRunDirectory(const QString &commandLineValue) {
  if (!commandLineValue.isEmpty()) return commandLineValue;
  const QString fromEnvironment = qEnvironmentVariable("KASSIMO_DATA_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PrepareRunDirectory(const QString &directory, QString *error) {
  QDir dir(directory);
  // Noted before mkpath, because it later decides on the sound: an existing directory without the
  // file does not get it again.
  const bool created = !dir.exists();
  if (created && !dir.mkpath(QStringLiteral("."))) {
    *error = QStringLiteral("无法创建运行目录：%1").arg(QDir::toNativeSeparators(directory));
    return {};
  }
  // Creating a real file proves the directory writable; the probe removes it when it goes out of
  // scope.
  QTemporaryFile probe(dir.filePath(QStringLiteral(".kassimo-XXXXXX")));
  if (!probe.open()) {
    *error = QStringLiteral("运行目录不可写：%1").arg(QDir::toNativeSeparators(dir.absolutePath()));
    return {};
  }
  probe.close();
  // Must come before the :/sounds path is looked up, or the resource would not be found.
  LoadResources();
  // A new shop gets the chooser's alert sound beside its database.
  const QString sound = dir.filePath(QStringLiteral("mobe1.mp3"));
  if (created && !QFileInfo::exists(sound) && QFileInfo::exists(QStringLiteral(":/sounds/mobe1.mp3"))) {
    QFile::copy(QStringLiteral(":/sounds/mobe1.mp3"), sound);
    // A file copied out of Qt resources is read-only, so the owner is given write permission here.
    QFile::setPermissions(sound, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
  }
  return dir.absolutePath();
}

void ShowRunDirectoryError(const QString &error) {
  QMessageBox::critical(nullptr, QStringLiteral("Kassimo-PC端业余单机版收银系统"),
                        error + QStringLiteral("\n程序将退出。"));
}

}  // namespace app
