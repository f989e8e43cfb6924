#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <initializer_list>
#include <memory>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

// Records put straight into a shop database's tables, and read back in table order.
namespace sales_fixture {

using Fields = std::initializer_list<std::pair<const char *, QString>>;

inline qint64 Insert(store::Database &db, const QString &table, Fields fields) {
  QStringList columns, marks;
  QVariantList values;
  for (const auto &[column, value] : fields) {
    columns.append(store::Quoted(QString::fromUtf8(column)));
    marks.append(QStringLiteral("?%1").arg(values.size() + 1));
    values.append(value);
  }
  db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(store::Quoted(table), columns.join(','), marks.join(',')),
          values);
  return db.LastInsertRowId();
}

// One column of a table's records that match a condition, in table order.
inline QStringList Column(store::Database &db, const QString &table, const QString &column,
                          const QString &where = QStringLiteral("TRUE"),
                          const QVariantList &params = {}) {
  QStringList values;
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                    .arg(store::Quoted(column), store::Quoted(table), where),
                params)) {
    values.append(row[0]);
  }
  return values;
}

// Every column of a table's records, in table order.
inline store::Rows All(store::Database &db, const QString &table) {
  return db.Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(store::Quoted(table)));
}

}  // namespace sales_fixture

// A fresh shop database of 2019 in a temporary directory.
class SalesFixture {
 public:
  using Fields = sales_fixture::Fields;
  static constexpr int Year = 2019;

  SalesFixture() {
    QString error;
    m_db = OpenTestDatabase(m_dir.path(), &error);
    if (!m_db) qFatal("cannot open database: %s", qPrintable(error));
    store::CreateTables(*m_db, Year);
  }

  store::Database &Db() { return *m_db; }
  qint64 AddStock(Fields fields) { return sales_fixture::Insert(*m_db, "库存表", fields); }
  qint64 AddGoods(Fields fields) { return sales_fixture::Insert(*m_db, "商品基本信息", fields); }
  QStringList Column(const QString &table, const QString &column) {
    return sales_fixture::Column(*m_db, table, column);
  }
  store::Rows All(const QString &table) { return sales_fixture::All(*m_db, table); }

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<store::Database> m_db;
};
