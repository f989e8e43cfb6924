#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QStandardPaths>

#include "app/application.h"
#include "app/local_time_zone.h"
#include "app/main_window.h"
#include "app/run_directory.h"
#include "app/session_end.h"

int main(int argc, char *argv[]) {
  app::KeepLocalTimeZone();
  app::Application application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kassimo"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Kassimo 收银系统"));
  parser.addHelpOption();
  QCommandLineOption dataDir(QStringLiteral("data-dir"),
                             QStringLiteral("运行目录（data1.mdb、config.ini 所在目录）"),
                             QStringLiteral("DIR"));
  parser.addOption(dataDir);
  parser.process(application);

  QString error;
  const QString runDirectory =
      app::PrepareRunDirectory(app::ChooseRunDirectory(parser.value(dataDir)), &error);
  if (runDirectory.isEmpty()) {
    app::ShowRunDirectoryError(error);
    return 1;
  }
  MainWindow window(runDirectory);
  if (window.EndRequested()) return 0;
  app::SaveOnSessionEnd(window);
  window.show();
  return application.exec();
}
