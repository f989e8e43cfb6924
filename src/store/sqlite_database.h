#pragma once

#include <memory>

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

  // The existing SQLite file at path opened as it stands: nothing is created, its journal
  // mode is left as the file has it (a file renamed over it later is never mixed with a
  // write-ahead log of its own). nullptr, reason in *error, when it is no SQLite file or
  // cannot be read.
  static std::unique_ptr<SqliteDatabase> OpenAsItStands(const QString &path, QString *error);
  // From now on every statement that would change anything but the rows of the tables in
  // writable (each a database schema — "main", or a file attached under that name — and a
  // table of it) is refused when it is prepared, with a DbError whose whole text is refusal:
  // rows of any other table, the schema of any database, attaching, detaching, and pragmas
  // that set. Statements of triggers are judged alike, by the table they write. No reader is
  // opened beside such a connection: it would be unguarded and would not see the attached file.
  using WritableTable = std::pair<QString, QString>;
  void RefuseWritesExcept(const QList<WritableTable> &writable, const QString &refusal);
  struct WriteGuard;  // what RefuseWritesExcept was told

 private:
  // Null with missingTable set means the table does not exist: EachCells then yields no rows, but
  // Exec fails. Null without it means the SQL held no statement.
  sqlite3_stmt *Prepare(const QString &sql, bool *missingTable);
  void Bind(sqlite3_stmt *stmt, const QVariantList &params);
  [[noreturn]] void Fail(const QString &what);

  sqlite3 *m_db = nullptr;
  QHash<QString, sqlite3_stmt *> m_statements;
  std::unique_ptr<WriteGuard> m_guard;
};

}  // namespace store
