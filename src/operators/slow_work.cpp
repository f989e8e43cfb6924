/*
 * Runs a piece of work directly, or on a thread-pool thread while a local event loop serves the
 * window.
 */
#include "operators/slow_work.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace operators {

void RunHere(const std::function<void()> &work) { work(); }

void RunBesideTheWindow(const std::function<void()> &work) {
  QFutureWatcher<void> watcher;
  QEventLoop loop;
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(QtConcurrent::run(work));
  // Work that has already ended needs no loop.
  if (!watcher.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  watcher.waitForFinished();
}

}  // namespace operators
