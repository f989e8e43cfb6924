#pragma once

#include <QPointer>
#include <QString>

#include "store/database.h"

class QLabel;

// While the till waits on the shared server (another till's save, a slow link), the window
// keeps painting and the status bar says what it waits for and for how long; the cashier's
// keys wait in line and arrive afterwards, so no scan is lost. What was on the status bar
// comes back when the wait ends, unless something new was written meanwhile.
namespace app {

class WaitingSign {
 public:
  explicit WaitingSign(QLabel *statusBar) : m_statusBar(statusBar) {}
  void Show(const store::Database::Waiting &waiting);

 private:
  QPointer<QLabel> m_statusBar;
  QString m_before;
  QString m_shown;
  bool m_showing = false;
};

// Attaches a sign on statusBar to db's waits (made on the calling thread: the GUI thread).
void ShowWaitsOn(store::Database &db, QLabel *statusBar);

}  // namespace app
