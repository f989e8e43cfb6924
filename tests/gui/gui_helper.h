#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"

// Every test that drives the window runs under the program's own application object, so a
// handler's failure reaches the status bar as it does in the shop instead of ending the test.
#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                             \
  int main(int argc, char *argv[]) {                       \
    app::Application application(argc, argv);              \
    application.setAttribute(Qt::AA_Use96Dpi, true);       \
    TestObject tc;                                         \
    QTEST_SET_MAIN_SOURCE_PATH                             \
    return QTest::qExec(&tc, argc, argv);                  \
  }

// Drives the real main window like a user: built on a temporary run directory, controls
// found by objectName, dialogs and popup menus answered as they appear.
class GuiHarness {
 public:
  // A fresh temporary run directory.
  GuiHarness();
  // An existing run directory (kept after the harness ends).
  explicit GuiHarness(const QString &runDirectory);
  ~GuiHarness();

  // Builds the main window (runs StartUp) and shows it.
  MainWindow &Start();
  // Closes the window (SaveOnExit runs) and destroys it.
  void Close();
  // Close, then Start again on the same directory.
  MainWindow &Restart();
  MainWindow &Window() { return *m_window; }
  bool Started() const { return m_window != nullptr; }
  QString RunDirectory() const { return m_runDirectory; }
  QString FilePath(const QString &name) const;
  store::Database &Db() { return m_window->Shop()->db; }

  // The control with this objectName anywhere in the main window (or any top-level
  // window); fails the test when missing.
  template <class T>
  T *Find(const QString &name) {
    T *control = FindOrNull<T>(name);
    if (control == nullptr) qFatal("control not found: %s", qPrintable(name));
    return control;
  }
  template <class T>
  T *FindOrNull(const QString &name) {
    if (m_window) {
      if (T *control = m_window->findChild<T *>(name)) return control;
      // A page the window builds on first show has its controls once it is built: a test
      // may reach a control before its page was opened, as a handler may.
      m_window->Form().lazyPages->EnsureAll();
      if (T *control = m_window->findChild<T *>(name)) return control;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
      if (top->objectName() == name) {
        if (T *control = qobject_cast<T *>(top)) return control;
      }
      if (T *control = top->findChild<T *>(name)) return control;
    }
    return nullptr;
  }

  // Replaces the text of an edit box (line, plain-text or editable combo box) and
  // gives it the focus, as a user who selects all and types.
  void Type(const QString &name, const QString &text);
  void PressKey(const QString &name, Qt::Key key);
  void PressEnter(const QString &name) { PressKey(name, Qt::Key_Return); }
  // Moves the focus away from the control, so its leave handlers run.
  void LeaveFocus(const QString &name);
  void Click(const QString &name);  // a button, check box or radio button
  // A mouse click on row of a list (超级列表框…, 超表…); row -1 clicks the empty space below
  // the rows. A right click opens the list's popup menu: queue the answer first.
  void ClickRow(const QString &listName, int row, Qt::MouseButton button = Qt::LeftButton);
  // A left click on the title of a list's column (scrolled into view first).
  void ClickColumnTitle(const QString &listName, int column);
  // Picks the item with this text in a combo box, as a user does from its drop-down list.
  void ChooseItem(const QString &comboName, const QString &itemText);
  QString StatusText();

  // Answers for the next dialogs, in order; each is used by the next modal dialog or
  // popup menu that appears. A real dialog shows when nothing is queued.
  void AnswerMessageBox(QMessageBox::StandardButton button);
  void AnswerInput(const QString &value);  // QInputDialog: type value, OK
  void CancelInput();                       // QInputDialog: Cancel
  void ChooseMenuItem(const QString &itemText);
  void AnswerFileDialog(const QString &path);  // QFileDialog: choose path, accept
  void DismissMenu();
  // Any other dialog: act on it when it appears.
  void AnswerWith(std::function<void(QWidget *)> act);
  // Text and title of the dialogs answered so far (message boxes and input dialogs).
  QStringList AnsweredTexts() const { return m_answeredTexts; }
  // On the server engine the harness gives each run directory a fresh schema; a test about
  // choosing the database itself turns that off and sets the choice its own way.
  void ChooseDatabaseYourself() { m_freshSchema = false; }
  // On the server engine the till takes no daily dump unless a test gives it the pg_dump to
  // use, so the other tests do not each start one in the background.
  void DumpWith(const QString &program) { m_pgDump = program; }
  bool AllAnswered() const { return m_answers.empty(); }
  // Drops the answers still queued (for a dialog that may or may not have come).
  void ForgetAnswers() { m_answers.clear(); }

 private:
  void Arm();
  void Poll();

  std::unique_ptr<QTemporaryDir> m_tempDir;
  QString m_runDirectory;
  bool m_freshSchema = true;
  QString m_pgDump;
  std::unique_ptr<MainWindow> m_window;
  std::deque<std::function<void(QWidget *)>> m_answers;
  QStringList m_answeredTexts;
  QTimer *m_timer = nullptr;
};
