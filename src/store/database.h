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

#include "store/server_limits.h"

struct sqlite3_stmt;
struct pg_result;

// The shop's database, every column a text column: an embedded SQLite file, or a PostgreSQL
// server shared by several tills. Values are always bound, never formatted into SQL. Rows come
// back as texts (NULL reads as the empty text), in table order when the statement says
// ORDER BY rowid ("the first record that matches").
//
// Subsystems write their SQL once: bound parameters ?1, ?2 ..., double-quoted identifiers,
// rowid for table order, instr for "contains". The PostgreSQL side translates what differs.
namespace store {

using Row = QStringList;
using Rows = QList<QStringList>;

class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString &message, bool retryable = false)
      : std::runtime_error(message.toStdString()), m_message(message), m_retryable(retryable) {}
  QString message() const { return m_message; }
  // Another till changed the same data at the same moment: the whole transaction may be
  // run again and will then see the other till's work.
  bool retryable() const { return m_retryable; }

 private:
  QString m_message;
  bool m_retryable = false;
};

// A double-quoted SQL identifier (year tables start with digits).
QString Quoted(const QString &identifier);

// One row of a streamed statement, read cell by cell: only the cells asked for are turned
// into text, so a walk over a large table pays for the columns it uses.
class Cells {
 public:
  explicit Cells(sqlite3_stmt *stmt) : m_stmt(stmt) {}
  Cells(pg_result *result, int columns) : m_result(result), m_columns(columns) {}
  // A row whose cells were read beforehand (count of them, no data() for a NULL cell).
  Cells(const QByteArrayView *read, int columns) : m_read(read), m_columns(columns) {}
  int Count() const;
  // The cell as Each gives it (NULL reads as the empty text).
  QString Text(int column) const;
  // The cell's stored UTF-8 bytes, valid until the next row.
  QByteArrayView Utf8(int column) const;

 private:
  friend class PostgresDatabase;
  sqlite3_stmt *m_stmt = nullptr;
  pg_result *m_result = nullptr;
  const QByteArrayView *m_read = nullptr;
  int m_columns = 0;  // a server's hidden order column is left out of SELECT *
  int m_row = 0;
};

class Database {
 public:
  enum class Engine { Sqlite, Postgres };

  // Opens the SQLite database at path. A missing file is created only when createIfMissing
  // is set; an existing file that is not a SQLite database is refused (nullptr, reason in
  // *error) and left untouched.
  static std::unique_ptr<Database> Open(const QString &path, QString *error,
                                        bool createIfMissing = true);
  // Connects to a PostgreSQL server given by a libpq URI (postgresql://user@host/shop).
  // Refuses (nullptr, reason in *error naming the address without its password) a server
  // that cannot be reached or logged in to, one too old, or a database of another program.
  // limits bound every wait on that server (keepalives, lock and statement time-outs).
  static std::unique_ptr<Database> Connect(const QString &uri, QString *error,
                                           const ServerLimits &limits = {});
  // Either of the two, by the form of location: a postgres:// or postgresql:// URI, or a
  // file path. Files are never created here.
  static std::unique_ptr<Database> OpenLocation(const QString &location, QString *error);

  virtual ~Database() = default;
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  virtual Engine Kind() const = 0;

  // All rows of a query. A query on a missing table reads as empty; other failures throw.
  Rows Query(const QString &sql, const QVariantList &params = {});
  // Streams the rows to fn; fn returns false to stop early.
  void Each(const QString &sql, const QVariantList &params,
            const std::function<bool(const Row &)> &fn);
  // Streams the rows as cells to fn; fn returns false to stop early.
  virtual void EachCells(const QString &sql, const QVariantList &params,
                         const std::function<bool(const Cells &)> &fn) = 0;
  // First column of the first row, or the empty text.
  QString Scalar(const QString &sql, const QVariantList &params = {});
  // Runs a statement that returns nothing; throws DbError on failure.
  virtual void Exec(const QString &sql, const QVariantList &params = {}) = 0;
  // Runs several ';'-separated statements without parameters (schema work).
  virtual void ExecScript(const QString &sql) = 0;

  virtual qint64 LastInsertRowId() = 0;
  virtual int ChangedRows() const = 0;
  virtual bool TableExists(const QString &table) = 0;
  // The table's columns in order (on a server without the hidden table-order column).
  virtual QStringList Columns(const QString &table) = 0;
  // Names of the tables of the shop's schema.
  virtual QStringList Tables() = 0;
  // Number of records of a table; a missing table counts 0.
  qint64 RecordCount(const QString &table);

  // A writing transaction: on a server it sees one consistent state and fails with a
  // retryable DbError when another till's write would make it wrong.
  virtual void Begin() = 0;
  // A transaction that only reads, from one consistent state, never blocking writers.
  virtual void BeginRead() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
  // Inside a transaction: waits until no other till is changing the schema, and keeps them
  // waiting until this transaction ends (two tills creating the same year table at once).
  virtual void LockSchema() {}
  // Around each attempt of a writing transaction (RunInTransaction): a writer that keeps
  // colliding with other tills asks for a turn alone, and every other writer holds its turn
  // shared, so a busy till cannot keep overtaking it. Nothing to do where one writer at a time
  // is the rule anyway (SQLite). EndTurn never throws.
  virtual void TakeTurn(bool alone) { (void)alone; }
  virtual void EndTurn() {}
  // For a long batch of writes in one transaction: keep up to megabytes of the file's pages
  // in memory, so they are not spilled and read back over and over (SQLite; a server keeps
  // its own). 0 goes back to the usual amount.
  virtual void SetPageCacheMegabytes(int megabytes) { (void)megabytes; }
  // Another connection to the same database, for reading beside this one on another thread;
  // nullptr where that would not pay: a file opens in a moment, while a server connection
  // costs a round of logging in, more than a report's reading it would share.
  virtual std::unique_ptr<Database> OpenReader() { return nullptr; }

  // A statement that waits on the server longer than a moment (another till's locks, a slow
  // link) is told here every few tenths of a second while it waits, and once more when it
  // ends (over), so the window can repaint and say what it waits for. Set once, by the
  // connection's owner thread; nothing is told on SQLite, whose waits are short.
  struct Waiting {
    QString what;        // what the till waits for, for the user
    qint64 waitedMs = 0;
    bool over = false;
  };
  virtual void SetWaitingSign(std::function<void(const Waiting &)> sign) { m_waitingSign = std::move(sign); }
  // Whether a statement of this connection is waiting for its answer: whatever the waiting
  // sign lets run meanwhile (a timer) must not use the connection, and is refused if it does.
  virtual bool Busy() const { return false; }
  // Long jobs (rebuilding the summaries, importing, copying a shop) may run statements longer
  // than the counter's limit: lifted while on, back to the limit after.
  virtual void SetLongStatements(bool on) { (void)on; }

  // The file path (SQLite) or the connection URI (server): enough to open a second
  // connection. The URI may hold a password: never show or log it; Describe() is for people.
  QString Path() const { return m_path; }
  // Engine and database for the user, never with a password.
  virtual QString Describe() const = 0;
  // Runs before the first statement of every write (a transaction, or a lone write), so a
  // daily copy can be taken before the data changes. The hook may read the database.
  virtual void SetBeforeWriteHook(std::function<void()> hook) { m_beforeWrite = std::move(hook); }

 protected:
  explicit Database(QString path) : m_path(std::move(path)) {}
  void BeforeWrite();
  void TellWaiting(const Waiting &waiting) const {
    if (m_waitingSign) m_waitingSign(waiting);
  }

 private:
  std::function<void(const Waiting &)> m_waitingSign;
  QString m_path;
  std::function<void()> m_beforeWrite;
  bool m_inHook = false;
};

// Runs work inside one transaction: it lands whole or not at all. Returns the empty text on
// success, else the reason (the transaction is rolled back). When another till's write
// collided with it, the work runs again from the start, so work must not keep state from an
// earlier run.
QString RunInTransaction(Database &db, const std::function<void()> &work);

// How many times, in this process, RunInTransaction ran work again because another till's
// write collided with it (for the benchmarks, which report it beside the rates).
qint64 CollisionRetries();

// Lifts the statement limit for a long job while it lives.
class LongStatements {
 public:
  explicit LongStatements(Database &db) : m_db(db) { m_db.SetLongStatements(true); }
  ~LongStatements() {
    try {
      m_db.SetLongStatements(false);
    } catch (const DbError &) {
      // A dropped connection comes back with the limit in place.
    }
  }
  LongStatements(const LongStatements &) = delete;
  LongStatements &operator=(const LongStatements &) = delete;

 private:
  Database &m_db;
};

}  // namespace store
