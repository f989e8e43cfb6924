#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The few places where the SQL the subsystems write (SQLite's dialect, kept to what both
// engines accept) must read differently on PostgreSQL.
namespace store {

struct PostgresStatement {
  enum class Kind { Read, Write, Transaction, Schema };
  QByteArray sql;     // ?N become $N, instr( becomes strpos(
  int parameters = 0; // the highest $N
  Kind kind = Kind::Read;
  QStringList tables; // tables the statement reads or writes (double-quoted in the SQL)
  bool selectsAll = false;  // SELECT * FROM: the hidden rowid column stays hidden
};

PostgresStatement TranslateForPostgres(const QString &sql);

}  // namespace store
