#pragma once

#include <QString>

// Where the shop's files live: --data-dir, else $KASSIMO_DATA_DIR, else the user's
// application data folder (~/.local/share/kassimo).
namespace app {

QString ChooseRunDirectory(const QString &commandLineValue);
// Creates the directory when missing (with the alert sound a new shop needs); returns its
// absolute path, or empty with the reason when it cannot be made or written.
QString PrepareRunDirectory(const QString &directory, QString *error);
void ShowRunDirectoryError(const QString &error);

}  // namespace app
