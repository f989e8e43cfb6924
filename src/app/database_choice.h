#pragma once

#include <QString>

// Which database a till works on: --database URI on the command line, else
// $KASSIMO_DATABASE, else config.ini [运行环境] 数据库=; empty means the SQLite file
// data1.mdb of the run directory. A URI may carry a password: it is passed on to the
// connection only, never shown, logged or written back.
namespace app {

void SetDatabaseArgument(const QString &uri);
QString ChooseDatabase(const QString &runDirectory);

}  // namespace app
