/*
 * Takes the first non-blank of three trimmed sources. The command-line value lives in one
 * process-wide string, so SetDatabaseArgument must run before ChooseDatabase for it to count.
 */
#include "app/database_choice.h"

#include <QDir>

#include "store/ini_file.h"
#include "store/shop.h"

namespace app {

namespace {
QString &CommandLineDatabase() {
  static QString uri;
  return uri;
}
}  // namespace

void SetDatabaseArgument(const QString &uri) { CommandLineDatabase() = uri.trimmed(); }

QString ChooseDatabase(const QString &runDirectory) {
  if (!CommandLineDatabase().isEmpty()) return CommandLineDatabase();
  const QString fromEnvironment = qEnvironmentVariable("KASSIMO_DATABASE").trimmed();
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return store::ReadIni(QDir(runDirectory).filePath(QStringLiteral("config.ini")), store::RunSection,
                        QStringLiteral("数据库"))
      .trimmed();
}

}  // namespace app
