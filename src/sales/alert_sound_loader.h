#pragma once

#include <QString>

class QObject;

namespace sales {

// The alert sound's player from its module, loaded on first use: an object with the
// invokable Play(QString path), owned by parent. Null when the module cannot be loaded
// (then the alert stays silent, as for a missing sound file); why goes to the log once.
QObject *MakeAlertSoundPlayer(QObject *parent);

// Where the module is looked for: beside the installed program first, then where the build
// put it.
QString AlertSoundModulePath();

}  // namespace sales
