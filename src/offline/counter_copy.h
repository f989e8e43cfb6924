#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "store/database.h"
#include "store/offline_switch.h"
#include "store/server_limits.h"

// The counter's copy of the shop: what a till needs to sell while its server is away, kept
// in a SQLite file in the run directory and brought up to date while the server answers.
// Goods, stock records, prices, promotions, member cards (without their PIN hashes and
// balances), the operators' accounts (for signing in and owners' approvals), the shop's
// settings and the barcode library. No documents: they stay on the server.
namespace offline {

inline const QString CopyFileName = QStringLiteral("离线副本.db");

struct CopyProgress {
  QString table;
  qint64 done = 0;
  qint64 total = 0;
};

// Writes a fresh copy of the server at serverUri into copyPath: built beside it, then put in
// its place at once, so a copy half made never replaces a whole one. Opens its own server
// connection (limits) and may run on a thread of its own. The empty text, or why not.
// The file stays in SQLite's rollback-journal mode, so a view still open on the old copy never
// shares a write-ahead log with the new one: open it only through OpenCounterView (or
// store::SqliteDatabase::OpenAsItStands), never Database::Open, which turns the log on.
QString RefreshCounterCopy(const QString &serverUri, const store::ServerLimits &limits,
                           const QString &copyPath,
                           const std::function<void(const CopyProgress &)> &progress = {});

// The copy at copyPath opened for the counter while offline, with the offline queue's file
// attached, so that 挂单 is the queue's: reads see the copy; writes are refused (DbError,
// OfflineWriteRefused) except to the queue's 挂单. nullptr (why in *error) when there is no
// copy yet, or it cannot be read.
std::unique_ptr<store::Database> OpenCounterView(const QString &copyPath, const QString &queuePath,
                                                 QString *error);

inline const QString &OfflineWriteRefused = store::OfflineRefusal;

// Whether the server at uri answers within seconds (a connection attempt, nothing logged in
// beyond it). Safe on any thread. Less than 2 seconds counts as 2 (libpq's shortest time-out).
bool ServerAnswers(const QString &uri, int seconds);

}  // namespace offline
