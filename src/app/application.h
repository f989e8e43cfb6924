#pragma once

#include <QApplication>

namespace app {

// The program's application object. Every handler of every window runs from its event
// delivery, so this is the one place where a failure of the store (a damaged page, a disk
// that fails) is caught before it would end the process: the reason goes to the main
// window's status bar as "错误：…" and the window stays usable.
class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;

  // Writes "错误：" + reason on the status bar of every main window.
  static void ReportFailure(const QString &reason);
};

}  // namespace app
