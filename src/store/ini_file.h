#pragma once

#include <QList>
#include <QPair>
#include <QString>

// config.ini: a GB18030 INI file read and written by section and key at the moment a value
// is needed; nothing is cached. A missing or unreadable file, section or key gives the
// default; a malformed file is rewritten cleanly by the next write.
namespace store {

QString ReadIni(const QString &path, const QString &section, const QString &key,
                const QString &defaultValue = QString());
// False when the file cannot be written.
bool WriteIni(const QString &path, const QString &section, const QString &key,
              const QString &value);
// Several keys of one section in one write of the file: all of them land, or none.
bool WriteIniValues(const QString &path, const QString &section,
                    const QList<QPair<QString, QString>> &values);

}  // namespace store
