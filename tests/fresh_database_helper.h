#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "store/database.h"
#include "store/schema.h"

// The tests that touch the shop's data run on both engines: CTest registers each twice, the
// second time with KASSIMO_TEST_ENGINE=postgresql and the URI of the throw-away server that
// scripts/test.sh starts in KASSIMO_TEST_PG. Each test database is a fresh schema there.

inline bool TestOnServer() {
  return qEnvironmentVariable("KASSIMO_TEST_ENGINE") == QLatin1String("postgresql");
}

// The connection that creates the schemas; kept for the whole test program.
inline store::Database *TestServerAdmin(QString *problem) {
  static std::unique_ptr<store::Database> admin;
  static QString reason;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const QString uri = qEnvironmentVariable("KASSIMO_TEST_PG");
    if (uri.isEmpty()) {
      reason = QStringLiteral("KASSIMO_TEST_PG is not set: no PostgreSQL test server was started "
                              "(scripts/test.sh starts one)");
    } else {
      admin = store::Database::Connect(uri, &reason);
    }
  }
  if (problem) *problem = reason;
  return admin.get();
}

// Ends the test program as skipped (CTest: SKIP_RETURN_CODE 77), saying why, when the server
// tests cannot run here. Never silent: the reason goes to the test's output.
inline void RequireTestServer() {
  QString problem;
  if (TestServerAdmin(&problem) != nullptr) return;
  std::fprintf(stderr, "SKIPPED (PostgreSQL engine): %s\n", qPrintable(problem));
  std::fflush(stderr);
  std::_Exit(77);
}

// The URI of a new, empty schema on the test server (search_path set to it).
inline QString FreshServerUri() {
  RequireTestServer();
  static int serial = 0;
  const QString schema = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
  store::Database *admin = TestServerAdmin(nullptr);
  admin->Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
  admin->Exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
  const QString base = qEnvironmentVariable("KASSIMO_TEST_PG");
  return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
         QStringLiteral("options=-csearch_path%3D") + schema;
}

// A new, empty database for a test: the SQLite file data1.mdb in directory, or a fresh
// schema on the test server.
inline std::unique_ptr<store::Database> OpenTestDatabase(const QString &directory, QString *error,
                                                         const QString &fileName = QStringLiteral("data1.mdb")) {
  if (TestOnServer()) return store::Database::Connect(FreshServerUri(), error);
  return store::Database::Open(QDir(directory).filePath(fileName), error);
}

// A new, empty shop database in directory, with every table of year; rule tests start from it.
inline std::unique_ptr<store::Database> OpenFreshDatabase(const QString &directory, int year,
                                                          QString *error) {
  auto db = OpenTestDatabase(directory, error);
  if (db) store::CreateTables(*db, year);
  return db;
}

// Removes the database and its write-ahead files, so the next test starts empty (a server
// test gets a fresh schema from the next OpenTestDatabase instead).
inline void RemoveDatabase(const QString &directory) {
  for (const QString &name : {QStringLiteral("data1.mdb"), QStringLiteral("data1.mdb-wal"),
                              QStringLiteral("data1.mdb-shm")}) {
    QFile::remove(QDir(directory).filePath(name));
  }
}

// Makes every later write of one kind to table fail with message, so a test can watch a
// write fail half-way. event is "INSERT" or "UPDATE"; condition, when given, limits the
// failure to the records it holds for (written with OLD. or NEW., as a trigger sees them).
inline void FailWrites(store::Database &db, const QString &table, const QString &event,
                       const QString &message, const QString &condition = {}) {
  if (db.Kind() == store::Database::Engine::Sqlite) {
    db.ExecScript(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 %3 "
                                 "BEGIN SELECT RAISE(ABORT, '%4'); END")
                      .arg(event, store::Quoted(table),
                           condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                           message));
    return;
  }
  db.ExecScript(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE "
                               "plpgsql AS $$BEGIN RAISE EXCEPTION '%1'; END$$; "
                               "CREATE TRIGGER refuse BEFORE %2 ON %3 FOR EACH ROW %4 "
                               "EXECUTE FUNCTION refuse()")
                    .arg(message, event, store::Quoted(table),
                         condition.isEmpty() ? QString()
                                             : QStringLiteral("WHEN (%1)").arg(condition)));
}

// Takes back what FailWrites did to table.
inline void StopFailingWrites(store::Database &db, const QString &table) {
  if (db.Kind() == store::Database::Engine::Sqlite) {
    db.Exec(QStringLiteral("DROP TRIGGER refuse"));
  } else {
    db.Exec(QStringLiteral("DROP TRIGGER refuse ON %1").arg(store::Quoted(table)));
  }
}

// Makes every later update of one record of table fail with message. rowid is the record's
// place in table order.
inline void FailUpdatesOfRecord(store::Database &db, const QString &table, qint64 rowid,
                                const QString &message) {
  FailWrites(db, table, QStringLiteral("UPDATE"), message,
             QStringLiteral("OLD.rowid = %1").arg(rowid));
}

// An SQL text expression that fails when a query reads it: a view built on it stands for a
// table whose pages are damaged.
inline QString UnreadableTextExpression(store::Database &db) {
  return db.Kind() == store::Database::Engine::Sqlite ? QStringLiteral("json('x')")
                                                      : QStringLiteral("(1 / 0)::text");
}
