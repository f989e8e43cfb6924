#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#include "fresh_database_helper.h"

// The daily dump of a server database, checked the way its owner would use it: pg_restore
// into a new, empty database. Stand-in pg_dump programs (small shell scripts) make the dump
// wait, lie about its version or log in with a wrong password.

// A program of the test server's PostgreSQL (KASSIMO_TEST_PG_BIN, set by start_test_server).
inline QString TestServerProgram(const QString &name) {
  const QString bin = qEnvironmentVariable("KASSIMO_TEST_PG_BIN");
  if (!bin.isEmpty()) return QDir(bin).filePath(name);
  return QStandardPaths::findExecutable(name);
}

// The URI of a new, empty database on the test server, with search_path set to schema.
inline QString FreshServerDatabaseUri(const QString &schema) {
  RequireTestServer();
  static int serial = 0;
  const QString name =
      QStringLiteral("r%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
  store::Database *admin = TestServerAdmin(nullptr);
  admin->Exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
  admin->Exec(QStringLiteral("CREATE DATABASE %1").arg(name));
  QUrl url(qEnvironmentVariable("KASSIMO_TEST_PG"));
  url.setPath(QLatin1Char('/') + name);
  url.setQuery(QStringLiteral("options=-csearch_path%3D") + schema);
  return url.toString();
}

// Restores dumpFile into a new database with pg_restore; the connection to it reads the
// restored schema. Null, with pg_restore's words in *error, when the restore did not succeed.
inline std::unique_ptr<store::Database> RestoreIntoFreshDatabase(const QString &dumpFile,
                                                                  const QString &schema,
                                                                  QString *error) {
  const QString uri = FreshServerDatabaseUri(schema);
  QProcess restore;
  restore.setProcessChannelMode(QProcess::MergedChannels);
  QUrl target(uri);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PGPASSWORD"), target.password());
  restore.setProcessEnvironment(environment);
  target.setPassword(QString());
  target.setQuery(QString());
  restore.start(TestServerProgram(QStringLiteral("pg_restore")),
                {QStringLiteral("--exit-on-error"), QStringLiteral("--dbname=") + target.toString(),
                 dumpFile});
  if (!restore.waitForFinished(60000) || restore.exitStatus() != QProcess::NormalExit ||
      restore.exitCode() != 0) {
    *error = QStringLiteral("pg_restore failed: ") + QString::fromUtf8(restore.readAll());
    return nullptr;
  }
  return store::Database::Connect(uri, error);
}

// Writes an executable shell script into directory and returns its path.
inline QString WriteScript(const QString &directory, const QString &name, const QString &body) {
  QFile file(QDir(directory).filePath(name));
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(file.fileName()));
  file.write(QByteArrayLiteral("#!/bin/sh\n") + body.toUtf8());
  file.close();
  file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
  return file.fileName();
}

// The real pg_dump, started only once the file gate exists: a dump the test holds running.
inline QString GatedPgDump(const QString &directory, const QString &gate) {
  return WriteScript(directory, QStringLiteral("gated_pg_dump"),
                     QStringLiteral("[ \"$1\" = --version ] && exec '%1' --version\n"
                                    "while [ ! -e '%2' ]; do sleep 0.05; done\n"
                                    "exec '%1' \"$@\"\n")
                         .arg(TestServerProgram(QStringLiteral("pg_dump")), gate));
}

// A pg_dump of a PostgreSQL older than any server the store accepts.
inline QString OldPgDump(const QString &directory) {
  return WriteScript(directory, QStringLiteral("old_pg_dump"),
                     QStringLiteral("echo 'pg_dump (PostgreSQL) 9.6.24'\n"));
}

// The real pg_dump logging in with a wrong password: the server refuses it.
inline QString RefusedPgDump(const QString &directory) {
  return WriteScript(directory, QStringLiteral("refused_pg_dump"),
                     QStringLiteral("PGPASSWORD=wrong-password exec '%1' \"$@\"\n")
                         .arg(TestServerProgram(QStringLiteral("pg_dump"))));
}
