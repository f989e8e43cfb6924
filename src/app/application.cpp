#include "app/application.h"

#include <exception>

#include "app/chinese_bold.h"
#include "app/main_window.h"
#include "store/database.h"

namespace app {

namespace {

// The font set-up is read as the application object starts: bold Chinese is chosen first.
int &AfterFontSetUp(int &argc) {
  DrawChineseBoldFromRegularFaces();
  return argc;
}

}  // namespace

Application::Application(int &argc, char **argv) : QApplication(AfterFontSetUp(argc), argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const store::DbError &e) {
    ReportFailure(e.message());
  } catch (const std::exception &e) {
    ReportFailure(QString::fromLocal8Bit(e.what()));
  }
  // The handler ran and its failure is reported: the event is dealt with.
  return true;
}

void Application::ReportFailure(const QString &reason) {
  bool reported = false;
  for (QWidget *top : QApplication::topLevelWidgets()) {
    if (auto *window = qobject_cast<MainWindow *>(top)) {
      window->SetStatus(QStringLiteral("错误：") + reason);
      reported = true;
    }
  }
  // Without a window there is no status bar; the reason is not dropped silently.
  if (!reported) qWarning("错误：%s", qPrintable(reason));
}

}  // namespace app
