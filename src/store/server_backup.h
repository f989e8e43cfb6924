#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

#include "store/database.h"

// The daily copy of a shop kept on a PostgreSQL server: pg_dump in its custom format into
// backup/ of this till's run directory (data1-20261213.dump beside where the file backups
// go), the newest BackupsKept kept. A big shop's dump takes seconds, so it is planned on the
// connection's thread and run as its own process wherever the caller likes. Each till that
// has pg_dump takes its own daily copy, so the copies sit on several machines.
namespace store {

// The pg_dump this till uses: $KASSIMO_PG_DUMP when set (set but empty: this till takes no
// dump), else the newest under /usr/lib/postgresql/*/bin (Debian keeps several versions
// there, and an older one cannot dump a newer server), else pg_dump on PATH. Empty when none.
QString FindPgDump();

struct ServerDump {
  QString program;
  QStringList arguments;  // the connection without its password: nothing secret
  QByteArray password;    // handed over in PGPASSWORD, never on the command line
  // The SSL key's password: in a service file only this user can read (PGSERVICEFILE),
  // named for the run; libpq has no variable for it.
  QByteArray sslPassword;
  int serverVersion = 0;  // as libpq gives it: 150004 for 15.4
  QString target;         // the finished dump; written under a temporary name first
  QString runDirectory;
};

// Today's dump of the server database db with program, unless backup/ already holds one
// (nullopt). The shop's own schema is dumped when it is not the default one, so a server
// holding several shops gives each till its own shop only. Throws DbError when the server
// cannot be asked which schema that is.
std::optional<ServerDump> PlanServerDump(Database &db, const QString &runDirectory,
                                         const QDate &today, const QString &program);

// Runs the dump and waits for it. The file takes its name only when whole; then dumps beyond
// the newest BackupsKept are removed. Setting cancel stops it, leaving nothing behind. Empty
// on success, else the reason (never the password).
QString RunServerDump(const ServerDump &dump, const std::atomic<bool> &cancel);

}  // namespace store
