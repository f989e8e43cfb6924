/*
 * Routes database calls to one of two connections, chosen afresh at each call: m_local while it is
 * set, otherwise m_server. Reads go through Reading, which may open the copy and repeat itself
 * there; writes go through Writing and OnServer, which report a dead link and rethrow. An open
 * transaction pins the switch: GoOffline refuses, and Commit and Rollback look for a server
 * transaction before they look at m_local. Code that dereferences m_server unchecked relies on one
 * of the two pointers being set.
 */
#include "store/offline_switch.h"

#include "store/postgres_database.h"

namespace store {

// The base is initialised before the members, so Path() is read while server still owns the
// connection; server must not be null.
OfflineSwitch::OfflineSwitch(std::unique_ptr<Database> server)
    : Database(server->Path()), m_server(std::move(server)) {}

OfflineSwitch::OfflineSwitch(const QString &serverUri, const QString &serverDescription,
                             std::unique_ptr<Database> local)
    : Database(serverUri), m_local(std::move(local)), m_description(serverDescription) {}

OfflineSwitch::~OfflineSwitch() = default;

void OfflineSwitch::AttachServer(std::unique_ptr<Database> server) {
  // A second attach is ignored and its connection destroyed on return. Attaching leaves m_local in
  // place, so the till stays offline until GoOnline.
  if (m_server || !server) return;
  m_server = std::move(server);
  if (m_waitingSign) m_server->SetWaitingSign(m_waitingSign);
  if (m_beforeWrite) m_server->SetBeforeWriteHook(m_beforeWrite);
}

bool OfflineSwitch::ServerInTransaction() const { return m_server && m_server->InTransaction(); }

bool OfflineSwitch::GoOffline(std::unique_ptr<Database> local) {
  // Assigning m_local destroys the copy in use, so a transaction open on that copy refuses the
  // change too.
  if (!local || ServerInTransaction() || (m_local && m_local->InTransaction())) return false;
  m_local = std::move(local);
  return true;
}

void OfflineSwitch::GoOnline() {
  // Without a server, dropping m_local would leave Current() nothing to dereference. The refusal
  // is silent; Offline() tells whether the switch happened.
  if (!m_server || (m_local && m_local->InTransaction())) return;
  m_local.reset();
}

bool OfflineSwitch::CommitOutcomeUnknown() const {
  const auto *server = dynamic_cast<const PostgresDatabase *>(m_server.get());
  return server != nullptr && server->CommitUnsure();
}

bool OfflineSwitch::LinkLost(const DbError &error) {
  const auto *server = dynamic_cast<const PostgresDatabase *>(m_server.get());
  if (server == nullptr || !server->LinkDown()) return false;
  if (m_lost) m_lost(error.message());
  return true;
}

// The copy is opened before m_lost is called, so the callback already sees Offline() as true.
// m_local then stays set, and later statements go to the copy as well, not just this read.
bool OfflineSwitch::ReadFromCopyAfter(const DbError &error, bool inTransaction) {
  const auto *server = dynamic_cast<const PostgresDatabase *>(m_server.get());
  if (server == nullptr || !server->LinkDown()) return false;
  // A read inside a transaction belongs to the server's work, which is lost with the link.
  if (!inTransaction && !m_local && m_openLocal) m_local = m_openLocal();
  if (m_lost) m_lost(error.message());
  return m_local != nullptr && !inTransaction;
}

template <typename Read>
auto OfflineSwitch::Reading(Read read) -> decltype(read(std::declval<Database &>())) {
  if (m_local) return read(*m_local);
  // Taken before the read, so the decision rests on the state it started in, not on what the
  // failure left behind.
  const bool inTransaction = m_server->InTransaction();
  try {
    return read(*m_server);
  } catch (const DbError &error) {
    if (!ReadFromCopyAfter(error, inTransaction)) throw;
  }
  // Outside the try, so an error from the copy reaches the caller and is not taken for a server
  // failure.
  return read(*m_local);
}

template <typename Work>
void OfflineSwitch::OnServer(Work work) {
  try {
    work(*m_server);
  } catch (const DbError &error) {
    // Called only for its report to m_lost; the result does not matter, since the original error
    // is rethrown either way.
    LinkLost(error);
    throw;
  }
}

template <typename Work>
void OfflineSwitch::Writing(Work work) {
  if (m_local) return work(*m_local);
  OnServer(work);
}

void OfflineSwitch::EachCells(const QString &sql, const QVariantList &params,
                              const std::function<bool(const Cells &)> &fn) {
  if (m_local) return m_local->EachCells(sql, params, fn);
  const bool inTransaction = m_server->InTransaction();
  // Rows already handed on cannot be taken back: such a read is not read again.
  bool handed = false;
  try {
    // The flag is set before fn runs, so a DbError thrown by fn on the very first row is also
    // rethrown, not answered by a second read from row one.
    m_server->EachCells(sql, params, [&](const Cells &cells) {
      handed = true;
      return fn(cells);
    });
    return;
  } catch (const DbError &error) {
    if (handed || !ReadFromCopyAfter(error, inTransaction)) throw;
  }
  m_local->EachCells(sql, params, fn);
}

void OfflineSwitch::Exec(const QString &sql, const QVariantList &params) {
  Writing([&](Database &db) { db.Exec(sql, params); });
}

void OfflineSwitch::ExecScript(const QString &sql) {
  Writing([&](Database &db) { db.ExecScript(sql); });
}

qint64 OfflineSwitch::LastInsertRowId() { return Current().LastInsertRowId(); }
int OfflineSwitch::ChangedRows() const { return Current().ChangedRows(); }

bool OfflineSwitch::TableExists(const QString &table) {
  return Reading([&](Database &db) { return db.TableExists(table); });
}
QStringList OfflineSwitch::Columns(const QString &table) {
  return Reading([&](Database &db) { return db.Columns(table); });
}
QStringList OfflineSwitch::Tables() {
  return Reading([](Database &db) { return db.Tables(); });
}

void OfflineSwitch::Begin() {
  Writing([&](Database &db) { db.Begin(); });
}

void OfflineSwitch::BeginRead() {
  // Through Writing, not Reading: a dead link found here is told and rethrown, and does not open
  // the copy.
  Writing([&](Database &db) { db.BeginRead(); });
}

void OfflineSwitch::Commit() {
  // A server transaction begun before the till went offline ends on the server.
  if (ServerInTransaction()) return OnServer([](Database &db) { db.Commit(); });
  Writing([](Database &db) { db.Commit(); });
}

void OfflineSwitch::Rollback() {
  // Called directly, not through OnServer, so a failing rollback is not told to m_lost.
  if (ServerInTransaction()) return m_server->Rollback();
  if (m_local) return m_local->Rollback();
  m_server->Rollback();
}

bool OfflineSwitch::InTransaction() const {
  return ServerInTransaction() || (m_local && m_local->InTransaction());
}

void OfflineSwitch::LockSchema() { Current().LockSchema(); }
void OfflineSwitch::TakeTurn(bool alone) {
  Writing([&](Database &db) { db.TakeTurn(alone); });
}
void OfflineSwitch::EndTurn() { Current().EndTurn(); }
void OfflineSwitch::SetPageCacheMegabytes(int megabytes) { Current().SetPageCacheMegabytes(megabytes); }
std::unique_ptr<Database> OfflineSwitch::OpenReader() { return Current().OpenReader(); }
void OfflineSwitch::SetWaitingSign(std::function<void(const Waiting &)> sign) {
  m_waitingSign = std::move(sign);
  // m_waitingSign is passed as a copy, which keeps it available for AttachServer.
  if (m_server) m_server->SetWaitingSign(m_waitingSign);
}
bool OfflineSwitch::Busy() const {
  return (m_server && m_server->Busy()) || (m_local && m_local->Busy());
}
void OfflineSwitch::SetLongStatements(bool on) {
  if (m_local) return;
  m_server->SetLongStatements(on);
}
QString OfflineSwitch::Describe() const {
  const QString server = m_server ? m_server->Describe() : m_description;
  return m_local ? server + QStringLiteral("（离线，使用本机副本）") : server;
}
void OfflineSwitch::SetBeforeWriteHook(std::function<void()> hook) {
  m_beforeWrite = std::move(hook);
  if (m_server) m_server->SetBeforeWriteHook(m_beforeWrite);
}

PostgresDatabase *ServerConnection(Database &db) {
  if (auto *server = dynamic_cast<PostgresDatabase *>(&db)) return server;
  if (auto *offline = dynamic_cast<OfflineSwitch *>(&db)) {
    // HasServer() comes first because Server() dereferences m_server.
    return offline->HasServer() ? dynamic_cast<PostgresDatabase *>(&offline->Server()) : nullptr;
  }
  return nullptr;
}

}  // namespace store
