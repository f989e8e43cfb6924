#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// The shop's database: one SQLite file, every column a text column. Values are always
// bound, never formatted into SQL. Rows come back as texts (NULL reads as the empty text),
// in rowid order when the statement says ORDER BY rowid ("the first record that matches").
namespace store {

using Row = QStringList;
using Rows = QList<QStringList>;

class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString &message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  QString message() const { return m_message; }

 private:
  QString m_message;
};

// A double-quoted SQL identifier (year tables start with digits).
QString Quoted(const QString &identifier);

// One row of a streamed statement, read cell by cell: only the cells asked for are turned
// into text, so a walk over a large table pays for the columns it uses.
class Cells {
 public:
  explicit Cells(sqlite3_stmt *stmt) : m_stmt(stmt) {}
  int Count() const;
  // The cell as Each gives it (NULL reads as the empty text).
  QString Text(int column) const;
  // The cell's stored UTF-8 bytes, valid until the next row.
  QByteArrayView Utf8(int column) const;

 private:
  sqlite3_stmt *m_stmt;
};

class Database {
 public:
  // Opens the database at path. A missing file is created only when createIfMissing is set;
  // an existing file that is not a SQLite database is refused (nullptr, reason in *error)
  // and left untouched.
  static std::unique_ptr<Database> Open(const QString &path, QString *error,
                                        bool createIfMissing = true);
  ~Database();
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  // All rows of a query. A query on a missing table reads as empty; other failures throw.
  Rows Query(const QString &sql, const QVariantList &params = {});
  // Streams the rows to fn; fn returns false to stop early.
  void Each(const QString &sql, const QVariantList &params,
            const std::function<bool(const Row &)> &fn);
  // Streams the rows as cells to fn; fn returns false to stop early.
  void EachCells(const QString &sql, const QVariantList &params,
                 const std::function<bool(const Cells &)> &fn);
  // First column of the first row, or the empty text.
  QString Scalar(const QString &sql, const QVariantList &params = {});
  // Runs a statement that returns nothing; throws DbError on failure.
  void Exec(const QString &sql, const QVariantList &params = {});
  // Runs several ';'-separated statements without parameters (schema work).
  void ExecScript(const QString &sql);

  qint64 LastInsertRowId() const;
  int ChangedRows() const;
  bool TableExists(const QString &table);
  QStringList Columns(const QString &table);
  // Number of records of a table; a missing table counts 0.
  qint64 RecordCount(const QString &table);

  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  QString Path() const { return m_path; }
  // Runs before the first statement of every write (a transaction, or a lone write), so a
  // daily copy can be taken before the data changes. The hook may read the database.
  void SetBeforeWriteHook(std::function<void()> hook) { m_beforeWrite = std::move(hook); }
  sqlite3 *Handle() const { return m_db; }

 private:
  explicit Database(sqlite3 *db, QString path);
  sqlite3_stmt *Prepare(const QString &sql, bool *missingTable);
  void Bind(sqlite3_stmt *stmt, const QVariantList &params);
  [[noreturn]] void Fail(const QString &what);

  sqlite3 *m_db = nullptr;
  QString m_path;
  void BeforeWrite();

  QHash<QString, sqlite3_stmt *> m_statements;
  std::function<void()> m_beforeWrite;
  bool m_inHook = false;
};

// Runs work inside one transaction: it lands whole or not at all. Returns the empty text on
// success, else the reason (the transaction is rolled back).
QString RunInTransaction(Database &db, const std::function<void()> &work);

}  // namespace store
