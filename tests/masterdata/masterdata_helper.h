#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

// A fresh shop database with every table, in a temporary run directory.
struct FreshShopDb {
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;

  FreshShopDb() {
    QString error;
    db = OpenTestDatabase(dir.path(), &error);
    if (!db) qFatal("cannot open test database: %s", qPrintable(error));
    store::CreateTables(*db, 2026);
  }

  // Appends a record with the given texts in the table's first columns.
  void Insert(const QString &table, const QStringList &texts) {
    const QList<store::ColumnDef> columns = store::TableByName(table).columns;
    QStringList names, marks;
    QVariantList values;
    for (int i = 0; i < texts.size(); ++i) {
      names.append(store::Quoted(columns[i].name));
      marks.append(QStringLiteral("?") + QString::number(i + 1));
      values.append(texts[i]);
    }
    db->Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(store::Quoted(table), names.join(','), marks.join(',')),
             values);
  }

  // Every record of a table in table order, all columns.
  store::Rows All(const QString &table) {
    return db->Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(store::Quoted(table)));
  }
};
