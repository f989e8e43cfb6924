#pragma once

#include <QDateTime>
#include <QObject>
#include <QThread>
#include <atomic>
#include <optional>

#include "store/database.h"
#include "store/server_backup.h"

namespace app {

// The daily copy of the shop's data, taken before the first write of each day. A SQLite file
// is copied at once (it takes a moment); a server's data is dumped by pg_dump on a worker
// thread, since a big shop's dump takes seconds and the counter must not wait for it. A copy
// that fails never stops the write that set it off: the failure is passed on to be shown.
class DailyBackup : public QObject {
  Q_OBJECT
 public:
  DailyBackup(store::Database &db, const QString &runDirectory, QObject *parent = nullptr);
  // A dump still running is stopped (it leaves no file) and waited for.
  ~DailyBackup() override;

  bool Running() const { return m_worker != nullptr; }

 signals:
  // A dump began on the worker thread (server only).
  void Started();
  // The copy ended; failure is empty when it was taken. Always delivered after the write that
  // set it off has finished, so the write's own message comes first.
  void Finished(const QString &failure);

 private:
  void StartServerDumpIfDue();
  void FinishServerDump();
  void ReportLater(const QString &failure);

  store::Database &m_db;
  QString m_runDirectory;
  QThread *m_worker = nullptr;
  std::atomic<bool> m_cancel = false;
  QString m_failure;  // written by the worker, read once it has ended
  QDateTime m_lastFailure;
};

}  // namespace app
