#pragma once

#include <QString>

// Which mobe1.mp3 the duplicate-barcode chooser plays: the run directory's own, else the one
// installed with the program (share/kassimo), else none.
namespace sales {

inline const QString AlertSoundName = QStringLiteral("mobe1.mp3");

QString AlertSoundFile(const QString &runDirectory, const QString &installedDirectory);
// The same with the directory the program was installed with.
QString AlertSoundFile(const QString &runDirectory);

// share/kassimo beside the running program's bin/ (empty when the program knows none).
QString InstalledDataDirectory();

}  // namespace sales
