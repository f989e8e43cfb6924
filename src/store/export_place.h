#pragma once

#include <QByteArray>
#include <QString>

#include "store/shop.h"

// Where an export may write. A file picked in a save dialog can be any file at all, and one
// careless click must not replace the shop's own: the database (under whatever name it was
// opened), the run directory's files (config.ini, 备忘录.txt, the sound file ...) and the daily
// copies under backup/.
namespace store {

// Why path may not be written by an export (a sentence to put after "错误："), or the empty
// text when it may. Links are followed, so another name for a shop file is refused too.
QString ExportPlaceRefusal(const Shop &shop, const QString &path);

// Writes an export's bytes to path whole or not at all (a file already there is replaced only
// on success), never over one of the shop's own files. The empty text on success, else the
// reason.
QString WriteExportFile(const Shop &shop, const QString &path, const QByteArray &bytes);

}  // namespace store
