#pragma once

#include <functional>
#include <memory>

#include "store/database.h"

// The database of a till on a server that may sell on while the server is away: every
// statement goes to the server, or, once the till has gone offline, to the counter's view of
// its local copy (which refuses every write but the held sales). A read that fails because
// the server cannot be reached is read again from the copy when one is ready, so a scan in
// the middle of an outage finds its goods; a write is never done twice: it fails with its own
// reason and the caller decides (the checkout queues the sale).
namespace store {

class PostgresDatabase;

// What a till selling offline says of everything but selling, holding and recalling sales.
inline const QString OfflineRefusal = QStringLiteral(
    "离线销售中（连不上数据库服务器），只能收银、挂单和取单；此项操作请等服务器恢复后再做。");

class OfflineSwitch final : public Database {
 public:
  explicit OfflineSwitch(std::unique_ptr<Database> server);
  // A till that starts while its server is away: offline from the first statement, on local,
  // until a server connection is attached. serverDescription stands in for Describe().
  OfflineSwitch(const QString &serverUri, const QString &serverDescription,
                std::unique_ptr<Database> local);
  ~OfflineSwitch() override;

  // Only while HasServer().
  Database &Server() { return *m_server; }
  bool HasServer() const { return m_server != nullptr; }
  // The server connection of a till that started without one; the waiting sign and the
  // before-write hook set meanwhile go to it.
  void AttachServer(std::unique_ptr<Database> server);
  bool Offline() const { return m_local != nullptr; }
  // From now on every statement goes to local, until GoOnline. Refused (false) inside a
  // transaction: its work belongs to the server.
  bool GoOffline(std::unique_ptr<Database> local);
  void GoOnline();
  // Opens the counter's view when a read on the server fails for a dead link; nullptr when
  // there is none (then the read fails as it would have).
  void SetFallback(std::function<std::unique_ptr<Database>()> openLocal) { m_openLocal = std::move(openLocal); }
  // Told each time a statement on the server fails because the server cannot be reached
  // (after the switch went offline by itself, when it did).
  void OnServerLost(std::function<void(const QString &reason)> told) { m_lost = std::move(told); }
  // Whether the last failure on the server left it unknown if a commit landed.
  bool CommitOutcomeUnknown() const;

  Engine Kind() const override { return Engine::Postgres; }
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
  void LockSchema() override;
  void TakeTurn(bool alone) override;
  void EndTurn() override;
  void SetPageCacheMegabytes(int megabytes) override;
  std::unique_ptr<Database> OpenReader() override;
  void SetWaitingSign(std::function<void(const Waiting &)> sign) override;
  bool Busy() const override;
  void SetLongStatements(bool on) override;
  QString Describe() const override;
  void SetBeforeWriteHook(std::function<void()> hook) override;

 private:
  Database &Current() const { return m_local ? *m_local : *m_server; }
  bool ServerInTransaction() const;
  // A failure on the server: whether it came from a link that is down; the owner is told.
  bool LinkLost(const DbError &error);
  // After a read failed on the server: true when it is to be read again from the copy (the
  // link is down, the copy ready, no server transaction open). The owner is told of a dead link.
  bool ReadFromCopyAfter(const DbError &error, bool inTransaction);
  // A read: on the server, or again on the copy when the server is gone and nothing was
  // handed on yet.
  template <typename Read>
  auto Reading(Read read) -> decltype(read(std::declval<Database &>()));
  // A write on the server: a failure from a dead link is told, and goes on to the caller,
  // who decides (nothing is done twice, nor on the copy instead).
  template <typename Work>
  void OnServer(Work work);
  // A write where the till is: the copy while offline, else the server.
  template <typename Work>
  void Writing(Work work);

  std::unique_ptr<Database> m_server;
  std::unique_ptr<Database> m_local;
  std::function<std::unique_ptr<Database>()> m_openLocal;
  std::function<void(const QString &)> m_lost;
  QString m_description;
  std::function<void(const Waiting &)> m_waitingSign;
  std::function<void()> m_beforeWrite;
};

// The server connection behind db (db itself, or the server of an OfflineSwitch); nullptr for
// a shop file.
PostgresDatabase *ServerConnection(Database &db);

}  // namespace store
