#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

#include "store/database.h"
#include "store/schema.h"

// A new, empty shop database in directory, with every table of year; rule tests start from it.
inline std::unique_ptr<store::Database> OpenFreshDatabase(const QString &directory, int year,
                                                          QString *error) {
  auto db = store::Database::Open(QDir(directory).filePath(QStringLiteral("data1.mdb")), error);
  if (db) store::CreateTables(*db, year);
  return db;
}

// Removes the database and its write-ahead files, so the next test starts empty.
inline void RemoveDatabase(const QString &directory) {
  for (const QString &name : {QStringLiteral("data1.mdb"), QStringLiteral("data1.mdb-wal"),
                              QStringLiteral("data1.mdb-shm")}) {
    QFile::remove(QDir(directory).filePath(name));
  }
}
