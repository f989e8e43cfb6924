/*
 * Finds the alert sound's module, loads it on demand and asks it for a player object, so its
 * callers need no link to the module. The path is worked out once, on first use.
 */
#include "sales/alert_sound_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "store/deferred_library.h"

namespace sales {

namespace {

const QString ModuleName = QStringLiteral("libkassimo_alert_sound.so");

store::DeferredLibrary &Module() {
  // Both are static and the path comes first, so the pointer given to the library stays valid as
  // long as the library does.
  static const QByteArray path = QFile::encodeName(AlertSoundModulePath());
  static store::DeferredLibrary library(path.constData());
  return library;
}

}  // namespace

QString AlertSoundModulePath() {
#ifdef KASSIMO_MODULES_FROM_BIN
  // applicationDirPath() needs a living application object; without one the lookup falls through
  // to the paths below.
  if (QCoreApplication::instance() != nullptr) {
    const QString installed = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(KASSIMO_MODULES_FROM_BIN "/") + ModuleName));
    if (QFileInfo(installed).isFile()) return installed;
  }
#endif
#ifdef KASSIMO_ALERT_SOUND_MODULE_BUILT
  return QStringLiteral(KASSIMO_ALERT_SOUND_MODULE_BUILT);
#else
  return ModuleName;
#endif
}

QObject *MakeAlertSoundPlayer(QObject *parent) {
  using Make = QObject *(*)(QObject *);
  // The cast must match the signature of the module's extern "C" function, because nothing checks
  // it when the name is resolved.
  const auto make = reinterpret_cast<Make>(Module().Resolve("kassimo_alert_sound_player"));
  if (make == nullptr) {
    static bool told = false;
    if (!told) qWarning("alert sound: %s", qPrintable(Module().Problem()));
    told = true;
    return nullptr;
  }
  return make(parent);
}

}  // namespace sales
