#include "app/session_end.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "app/main_window.h"

namespace app {

namespace {

// The signal handler only writes one byte into this pipe; the saving happens on the event
// loop, where writing files and touching widgets is allowed.
int signalPipe[2] = {-1, -1};

void OnSignal(int signal) {
  const int savedErrno = errno;
  const char byte = char(signal);
  (void)!::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

bool InstallSignalPipe() {
  if (signalPipe[0] >= 0) return true;
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  return true;
}

}  // namespace

void SaveOnSessionEnd(MainWindow &window) {
  if (InstallSignalPipe()) {
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
      char bytes[16];
      while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      window.SaveOnExit();
      // exit, not quit: every event loop ends, a modal dialog's included, and no window can
      // hold the process open waiting for an answer nobody will give.
      QCoreApplication::exit(0);
    });
  } else {
    qWarning("终止信号无法处理：%s", std::strerror(errno));
  }
#if QT_CONFIG(sessionmanager)
  QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &window,
                   [&window](QSessionManager &) { window.SaveState(); });
#endif
}

}  // namespace app
