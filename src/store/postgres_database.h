#pragma once

#include <QSet>

#include "store/database.h"
#include "store/sql_dialect.h"

struct pg_conn;

// The shared engine: a PostgreSQL server that several tills use at once. Every column is
// text with byte-wise comparison; a hidden identity column named rowid gives table order.
namespace store {

class PostgresDatabase final : public Database {
 public:
  // secrets: the password and the SSL key's password, as written and as read, for blanking.
  PostgresDatabase(pg_conn *conn, QString uri, QString address, QStringList secrets,
                   const ServerLimits &limits = {});
  ~PostgresDatabase() override;

  Engine Kind() const override { return Engine::Postgres; }
  void EachCells(const QString &sql, const QVariantList &params,
                 const std::function<bool(const Cells &)> &fn) override;
  void Exec(const QString &sql, const QVariantList &params = {}) override;
  void ExecScript(const QString &sql) override;
  qint64 LastInsertRowId() override;
  int ChangedRows() const override { return m_changed; }
  bool TableExists(const QString &table) override;
  QStringList Columns(const QString &table) override;
  QStringList Tables() override;
  void Begin() override;
  void BeginRead() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return m_inTransaction; }
  void LockSchema() override;
  void TakeTurn(bool alone) override;
  void EndTurn() override;
  QString Describe() const override;
  bool Busy() const override { return m_busy; }
  void SetLongStatements(bool on) override;

  // Adds rows to table with COPY ... FROM STDIN, one stream instead of a statement per row
  // (a barcode library of a million records). produce hands whole rows in COPY's text form
  // (store/copy_text.h), for the given columns, to send as often as it likes. An exception
  // thrown by produce abandons the stream and goes on to the caller; the server's refusal
  // throws DbError. Inside the caller's transaction, like any write. Returns the rows added.
  using CopySend = std::function<void(const QByteArray &rows)>;
  qint64 CopyIn(const QString &table, const QStringList &columns,
                const std::function<void(const CopySend &send)> &produce);

  // user@host:port/database, for messages: never the password.
  QString Address() const { return m_address; }
  // The server's text with the passwords (if the URI held any) blanked out.
  QString Scrubbed(const QString &text) const;
  // For the daily dump, which hands the live connection's parameters to pg_dump.
  pg_conn *Handle() const { return m_conn; }
  // Sets the session's time-outs; done on connecting and for every new session after.
  void ApplyLimits();
  // The connection is gone (the server stopped, the link dead) and was not made again.
  bool LinkDown() const;
  // The last COMMIT went unanswered and the server could not say how it ended: the work may
  // be stored. Cleared by the next Begin.
  bool CommitUnsure() const { return m_commitOutcomeUnknown; }

 private:
  struct Statement {
    PostgresStatement translated;
    QByteArray name;  // of the prepared statement; empty until prepared on this connection
  };
  using Result = std::unique_ptr<pg_result, void (*)(pg_result *)>;

  Statement &StatementFor(const QString &sql);
  // Sends by send (a PQsend... call) and waits for every result without blocking the
  // thread's events for longer than a moment, telling the waiting sign; a link that stays
  // silent beyond the limits is ended. The last result, or the first error, as PQexec.
  Result Exchange(const std::function<int()> &send);
  Result ExecRaw(const QByteArray &sql);
  // Reconnects a dropped connection, unless a transaction was open on it: its work is lost
  // and the caller must learn so rather than go on outside any transaction.
  void EnsureConnected();
  // A new session in place of a dropped one; false when the server cannot be reached.
  bool Reconnect();
  enum class Outcome { Landed, Lost, Unknown };
  // After COMMIT went unanswered: how the transaction ended, asked on a new session. Unknown
  // when the server cannot be asked, or still has it running after a short wait (the old
  // session may yet finish it).
  Outcome OutcomeAfterTheDrop(const QByteArray &transaction);
  // Whether every table the statement names exists (a missing table reads as empty).
  bool TablesPresent(const Statement &statement, QString *missing);
  Result Run(Statement &statement, const QVariantList &params, const QString &what);
  Result RunPlain(const QByteArray &sql, const QString &what);
  [[noreturn]] void Fail(pg_result *result, const QString &what);
  void NoteTransactionState();

  pg_conn *m_conn = nullptr;
  QString m_address;
  QStringList m_secrets;
  QHash<QString, Statement> m_statements;
  QSet<QString> m_knownTables;
  int m_nextStatement = 0;
  int m_changed = 0;
  bool m_inTransaction = false;
  ServerLimits m_limits;
  bool m_longStatements = false;
  bool m_busy = false;
  bool m_takingTurn = false;
  // The last wait ended the connection: nothing came back within the limits.
  bool m_linkWentSilent = false;
  bool m_commitOutcomeUnknown = false;
  QByteArray m_turnHeld;  // the advisory lock function that ends the turn, when one is held
};

}  // namespace store
