#include "app/waiting_sign.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QThread>
#include <memory>

namespace app {

void WaitingSign::Show(const store::Database::Waiting &waiting) {
  if (!m_statusBar) return;
  if (waiting.over) {
    if (!m_showing) return;
    m_showing = false;
    QApplication::restoreOverrideCursor();
    if (m_statusBar->text() == m_shown) m_statusBar->setText(m_before);
    return;
  }
  if (!m_showing) {
    m_showing = true;
    m_before = m_statusBar->text();
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  m_shown = QStringLiteral("提示：%1（已等待%2秒）").arg(waiting.what).arg(waiting.waitedMs / 1000);
  m_statusBar->setText(m_shown);
  // Paint and let timers run; keys and clicks stay queued until the wait is over, so a
  // cashier cannot start a second checkout on top of the waiting one.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ShowWaitsOn(store::Database &db, QLabel *statusBar) {
  auto sign = std::make_shared<WaitingSign>(statusBar);
  QThread *owner = QThread::currentThread();
  db.SetWaitingSign([sign, owner](const store::Database::Waiting &waiting) {
    if (QThread::currentThread() == owner) sign->Show(waiting);
  });
}

}  // namespace app
