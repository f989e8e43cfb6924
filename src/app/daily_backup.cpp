#include "app/daily_backup.h"

#include <QTimer>

#include "store/backup.h"
#include "store/clock.h"

namespace app {

namespace {
// A dump that failed (the server was restarting, the network was down) is tried again at a
// later write, but not at every sale: each try costs the server a full read of the shop.
constexpr int SecondsBeforeRetry = 30 * 60;
// How often a finished dump looks again whether the write it came in is over.
constexpr int WriteOverCheckMs = 20;
}  // namespace

DailyBackup::DailyBackup(store::Database &db, const QString &runDirectory, QObject *parent)
    : QObject(parent), m_db(db), m_runDirectory(runDirectory) {
  if (db.Kind() == store::Database::Engine::Sqlite) {
    store::InstallDailyBackup(db, runDirectory, [this](const QString &reason) { ReportLater(reason); });
  } else {
    db.SetBeforeWriteHook([this] { StartServerDumpIfDue(); });
  }
}

DailyBackup::~DailyBackup() {
  m_db.SetBeforeWriteHook({});
  if (m_worker) {
    m_cancel = true;
    m_worker->wait();
    delete m_worker;
  }
}

void DailyBackup::ReportLater(const QString &failure) {
  QMetaObject::invokeMethod(this, [this, failure] { emit Finished(failure); }, Qt::QueuedConnection);
}

void DailyBackup::StartServerDumpIfDue() {
  if (m_worker) return;
  const QDateTime now = store::Now();
  if (m_lastFailure.isValid() && m_lastFailure.secsTo(now) < SecondsBeforeRetry &&
      m_lastFailure.date() == now.date()) {
    return;
  }
  std::optional<store::ServerDump> dump;
  try {
    dump = store::PlanServerDump(m_db, m_runDirectory, now.date(), store::FindPgDump());
  } catch (const store::DbError &) {
    // The write that follows meets the same server and says what is wrong with it; the dump
    // is planned again at the next write.
    return;
  }
  if (!dump) return;
  m_cancel = false;
  m_failure.clear();
  m_worker = QThread::create([this, dump = *dump] { m_failure = store::RunServerDump(dump, m_cancel); });
  // finished comes from the worker; the queued connection brings it to this object's thread.
  connect(m_worker, &QThread::finished, this, &DailyBackup::FinishServerDump, Qt::QueuedConnection);
  m_worker->start();
  emit Started();
}

void DailyBackup::FinishServerDump() {
  // A write that waits on the server lets events run meanwhile, and so may bring the end of
  // the dump it set off before its own message; that message would then cover the failure.
  if (m_db.Busy() || m_db.InTransaction()) {
    QTimer::singleShot(WriteOverCheckMs, this, &DailyBackup::FinishServerDump);
    return;
  }
  m_worker->wait();
  delete m_worker;
  m_worker = nullptr;
  m_lastFailure = m_failure.isEmpty() ? QDateTime() : store::Now();
  emit Finished(m_failure);
}

}  // namespace app
