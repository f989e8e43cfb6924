#pragma once

#include "store/database.h"

struct sqlite3;

// The embedded engine: one SQLite file in the run directory.
namespace store {

class SqliteDatabase final : public Database {
 public:
  SqliteDatabase(sqlite3 *db, QString path);
  ~SqliteDatabase() override;

  Engine Kind() const override { return Engine::Sqlite; }
  void EachCells(const QString &sql, const QVariantList &params,
                 const std::function<bool(const Cells &)> &fn) override;
  void Exec(const QString &sql, const QVariantList &params = {}) override;
  void ExecScript(const QString &sql) override;
  qint64 LastInsertRowId() override;
  int ChangedRows() const override;
  bool TableExists(const QString &table) override;
  QStringList Columns(const QString &table) override;
  QStringList Tables() override;
  void Begin() override;
  void BeginRead() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  QString Describe() const override;
  void SetPageCacheMegabytes(int megabytes) override;
  std::unique_ptr<Database> OpenReader() override;

  // For the online backup, which copies pages between two SQLite connections.
  sqlite3 *Handle() const { return m_db; }

 private:
  sqlite3_stmt *Prepare(const QString &sql, bool *missingTable);
  void Bind(sqlite3_stmt *stmt, const QVariantList &params);
  [[noreturn]] void Fail(const QString &what);

  sqlite3 *m_db = nullptr;
  QHash<QString, sqlite3_stmt *> m_statements;
};

}  // namespace store
