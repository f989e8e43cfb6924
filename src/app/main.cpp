/*
 * Starts the program and chooses one of three runs: fill a demo shop, copy a shop to a server, or
 * open the till window. The first two return their command's result without preparing a run
 * directory or building a window. The window needs a prepared directory, and its constructor does
 * the whole start-up, so the event loop is entered only when that start-up did not ask to end.
 */
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QStandardPaths>
#include <memory>

#include "app/application.h"
#include "app/command_line.h"
#include "app/database_choice.h"
#include "app/demo_command.h"
#include "app/local_time_zone.h"
#include "app/main_window.h"
#include "app/run_directory.h"
#include "app/session_end.h"
#include "app/shop_copy_command.h"
#include "operators/password_hash.h"

int main(int argc, char *argv[]) {
  app::KeepLocalTimeZone();
  // Copying a shop to a server, filling a demo shop, the version and the help open no window
  // and need no display.
  std::unique_ptr<QCoreApplication> application;
  // Decided from the raw arguments, because the parser below can run only once an application
  // object exists.
  if (app::RunsWithoutWindow(argc, argv)) {
    application = std::make_unique<QCoreApplication>(argc, argv);
  } else {
    application = std::make_unique<app::Application>(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("kassimo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KASSIMO_VERSION));
  // Without it no password can be checked: every login then fails rather than letting anyone in.
  if (!operators::InitialisePasswordHashing()) qWarning("libsodium could not start");

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Kassimo 收银系统"));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption dataDir(QStringLiteral("data-dir"),
                             QStringLiteral("运行目录（data1.mdb、config.ini 所在目录）"),
                             QStringLiteral("DIR"));
  parser.addOption(dataDir);
  QCommandLineOption database(QStringLiteral("database"),
                              QStringLiteral("数据库服务器地址（postgresql://用户名@服务器:5432/数据库名）；"
                                             "不给出时使用运行目录中的 data1.mdb"),
                              QStringLiteral("URI"));
  parser.addOption(database);
  QCommandLineOption copyTo(QStringLiteral("copy-to"),
                            QStringLiteral("把运行目录中的 data1.mdb 复制到一个空的数据库服务器"
                                           "（postgresql://用户名@服务器:5432/数据库名），然后结束"),
                            QStringLiteral("URI"));
  parser.addOption(copyTo);
  QCommandLineOption demo(QStringLiteral("demo"),
                          QStringLiteral("在一个新的运行目录中生成演示商店（商品、供货商、一个月的进货和销售、"
                                         "备忘录），然后结束；已有商店的目录不会被改动"),
                          QStringLiteral("DIR"));
  parser.addOption(demo);
  // Ends the process itself for the help, the version or an unknown option.
  parser.process(*application);
  // Tested first, so with both --demo and --copy-to given only the demo is made.
  if (parser.isSet(demo)) return app::RunDemoCommand(parser.value(demo));
  if (parser.isSet(copyTo)) {
    return app::RunShopCopy(app::ChooseRunDirectory(parser.value(dataDir)), parser.value(copyTo));
  }
  // Must come before MainWindow, whose constructor already chooses and opens the database.
  app::SetDatabaseArgument(parser.value(database));

  QString error;
  const QString runDirectory =
      app::PrepareRunDirectory(app::ChooseRunDirectory(parser.value(dataDir)), &error);
  if (runDirectory.isEmpty()) {
    app::ShowRunDirectoryError(error);
    return 1;
  }
  MainWindow window(runDirectory);
  // The destructor skips SaveOnExit in this case, so nothing is saved for a start-up that ended
  // early.
  if (window.EndRequested()) return 0;
  app::SaveOnSessionEnd(window);
  window.show();
  return application->exec();
}
