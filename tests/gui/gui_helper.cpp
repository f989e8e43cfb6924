/*
 * Drives the main window of a GUI test as a user would: it starts and closes the window on a run
 * directory, finds widgets by name and types, clicks or chooses in them, then processes events so
 * the effects have settled when the call returns. Dialogs and menus that block in their own event
 * loop are handled by a queue of answers, which a timer plays in order to whichever popup or modal
 * widget is showing. A test therefore queues its answer before the action that opens the dialog. A
 * wrong widget or a missing item usually ends the program through qFatal.
 */
#include "gui_helper.h"

#include "fresh_database_helper.h"

#include "list_row_helper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

// The temporary directory belongs to the harness and is removed with it, after the destructor's
// body has closed the window.
GuiHarness::GuiHarness() : m_tempDir(std::make_unique<QTemporaryDir>()) {
  m_runDirectory = m_tempDir->path();
}

GuiHarness::GuiHarness(const QString &runDirectory) : m_runDirectory(runDirectory) {}

// The timer goes first because its callback holds this; answers still queued are dropped, not
// played while the window closes.
GuiHarness::~GuiHarness() {
  if (m_timer) m_timer->stop();
  delete m_timer;
  Close();
}

MainWindow &GuiHarness::Start() {
  if (TestOnServer() && m_freshSchema) {
    // One fresh schema per run directory, so a restart (or a second harness on the same
    // directory) finds the data it left, as it finds data1.mdb.
    static QHash<QString, QString> schemas;
    // Keyed by absolute path, so two spellings of one directory share a schema. The first lookup
    // inserts an empty text, which marks the schema as still to be made.
    QString &uri = schemas[QDir(m_runDirectory).absolutePath()];
    if (uri.isEmpty()) uri = FreshServerUri();
    qputenv("KASSIMO_DATABASE", uri.toUtf8());
  }
  if (TestOnServer()) qputenv("KASSIMO_PG_DUMP", m_pgDump.toLocal8Bit());
  m_window = std::make_unique<MainWindow>(m_runDirectory);
  if (!m_window->EndRequested()) {
    m_window->show();
    QCoreApplication::processEvents();
  }
  return *m_window;
}

void GuiHarness::Close() {
  if (!m_window) return;
  // A window that asked to end during construction was never shown, so it is destroyed without a
  // close event.
  if (!m_window->EndRequested()) m_window->close();
  m_window.reset();
  QCoreApplication::processEvents();
}

// Keeps the run directory and its data, but builds a new window: references from the earlier Start
// are no longer valid.
MainWindow &GuiHarness::Restart() {
  Close();
  return Start();
}

QString GuiHarness::FilePath(const QString &name) const {
  return QDir(m_runDirectory).filePath(name);
}

void GuiHarness::Type(const QString &name, const QString &text) {
  QWidget *widget = Find<QWidget>(name);
  widget->setFocus();
  if (auto *line = qobject_cast<QLineEdit *>(widget)) {
    // Edits instead of calling setText, which would not emit textEdited.
    line->selectAll();
    line->del();
    line->insert(text);
  } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
    plain->setPlainText(text);
  } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
    combo->setEditText(text);
  } else {
    qFatal("cannot type into %s", qPrintable(name));
  }
  QCoreApplication::processEvents();
}

void GuiHarness::PressKey(const QString &name, Qt::Key key) {
  QWidget *widget = Find<QWidget>(name);
  widget->setFocus();
  QTest::keyClick(widget, key);
  QCoreApplication::processEvents();
}

void GuiHarness::LeaveFocus(const QString &name) {
  QWidget *widget = Find<QWidget>(name);
  widget->setFocus();
  // Sent by hand so the focus-out handling runs even where the window is not active and Qt would
  // deliver no such event. If the widget really has the focus, clearFocus delivers a second one.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(widget, &out);
  widget->clearFocus();
  QCoreApplication::processEvents();
}

void GuiHarness::Click(const QString &name) {
  auto *button = Find<QAbstractButton>(name);
  // A check box or radio button takes clicks on its indicator and caption only, not on the
  // blank rest of a wide control: click the indicator.
  if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
    // A control 200 wide is clicked at x = 8, one 10 wide at x = 5, so the point stays inside
    // narrow controls.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(qMin(8, button->width() / 2),
                                                         button->height() / 2));
  } else {
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QCoreApplication::processEvents();
}


void GuiHarness::ChooseItem(const QString &comboName, const QString &itemText) {
  auto *combo = Find<QComboBox>(comboName);
  const int index = combo->findText(itemText);
  if (index < 0) qFatal("no item %s in %s", qPrintable(itemText), qPrintable(comboName));
  combo->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt keeps for user choices; emitting it also
  // covers an item that was already current.
  emit combo->activated(index);
  QCoreApplication::processEvents();
}

void GuiHarness::ClickRow(const QString &listName, int row, Qt::MouseButton button) {
  auto *list = Find<ui::ListView>(listName);
  // A negative row stands for the empty space below the rows, and fails if the rows fill the view
  // down to its bottom edge.
  if (row >= 0) {
    ::ClickRow(list, row, button);
    return;
  }
  const QPoint below(4, list->viewport()->height() - 4);
  if (list->indexAt(below).isValid()) qFatal("no empty space below the rows of %s", qPrintable(listName));
  QTest::mouseClick(list->viewport(), button, {}, below);
  QCoreApplication::processEvents();
}

void GuiHarness::ClickColumnTitle(const QString &listName, int column) {
  auto *list = Find<QTreeView>(listName);
  QHeaderView *header = list->header();
  // The scroll bar stops at its maximum, so the title may not land at the left edge; its place is
  // read again afterwards. With a column at 300, 80 wide, and a maximum of 250, the title starts
  // at 50 and is clicked at x = 90.
  list->horizontalScrollBar()->setValue(header->sectionPosition(column));
  QCoreApplication::processEvents();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  if (header->logicalIndexAt(at) != column) qFatal("column title %d not reachable", column);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

QString GuiHarness::StatusText() { return Find<QLabel>(QStringLiteral("状态栏"))->text(); }

void GuiHarness::AnswerMessageBox(QMessageBox::StandardButton button) {
  AnswerWith([this, button](QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    if (!box) qFatal("expected a message box, got %s", w->metaObject()->className());
    // The text is recorded before the click, while the box is certain to exist.
    m_answeredTexts.append(box->text());
    QAbstractButton *b = box->button(button);
    if (!b) qFatal("message box without the wanted button: %s", qPrintable(box->text()));
    b->click();
  });
}

void GuiHarness::AnswerInput(const QString &value) {
  AnswerWith([this, value](QWidget *w) {
    auto *dialog = qobject_cast<QInputDialog *>(w);
    if (!dialog) qFatal("expected an input dialog, got %s", w->metaObject()->className());
    m_answeredTexts.append(dialog->labelText());
    if (dialog->inputMode() == QInputDialog::TextInput) {
      dialog->setTextValue(value);
    } else if (dialog->inputMode() == QInputDialog::DoubleInput) {
      // Text that is not a number converts to 0, here and in the whole-number case.
      dialog->setDoubleValue(value.toDouble());
    } else {
      dialog->setIntValue(value.toInt());
    }
    static_cast<QDialog *>(dialog)->accept();  // runs the file dialog's own checks
  });
}

void GuiHarness::CancelInput() {
  AnswerWith([this](QWidget *w) {
    auto *dialog = qobject_cast<QInputDialog *>(w);
    if (!dialog) qFatal("expected an input dialog, got %s", w->metaObject()->className());
    m_answeredTexts.append(dialog->labelText());
    dialog->reject();
  });
}

void GuiHarness::ChooseMenuItem(const QString &itemText) {
  AnswerWith([itemText](QWidget *w) {
    auto *menu = qobject_cast<QMenu *>(w);
    if (!menu) qFatal("expected a popup menu, got %s", w->metaObject()->className());
    for (QAction *action : menu->actions()) {
      // The match is on the full text, including any & mnemonic mark, and looks only at the menu's
      // own items, not those of submenus.
      if (action->text() == itemText) {
        if (!action->isEnabled()) qFatal("menu item disabled: %s", qPrintable(itemText));
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    qFatal("menu item not found: %s", qPrintable(itemText));
  });
}

void GuiHarness::AnswerFileDialog(const QString &path) {
  AnswerWith([path](QWidget *w) {
    auto *dialog = qobject_cast<QFileDialog *>(w);
    if (!dialog) qFatal("expected a file dialog, got %s", w->metaObject()->className());
    // A dialog whose name box already has the focus (it was shown and activated before this
    // answer came) keeps the name it suggested and takes only the folder from selectFile.
    if (QWidget *focused = dialog->focusWidget()) focused->clearFocus();
    dialog->selectFile(path);
    // QFileDialog's accept is protected; the call through QDialog still reaches it, as it is
    // virtual.
    static_cast<QDialog *>(dialog)->accept();  // runs the file dialog's own checks
  });
}

// Unlike the other answers, this one does not fail on another kind of widget: it is used up and
// leaves that widget open.
void GuiHarness::DismissMenu() {
  AnswerWith([](QWidget *w) {
    if (auto *menu = qobject_cast<QMenu *>(w)) menu->close();
  });
}

void GuiHarness::AnswerWith(std::function<void(QWidget *)> act) {
  m_answers.push_back(std::move(act));
  Arm();
}

void GuiHarness::Arm() {
  if (!m_timer) {
    // Made on first use and without a parent, so the destructor must delete it. It also fires
    // inside a dialog's own event loop, where the test's code is blocked.
    m_timer = new QTimer();
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, [this] { Poll(); });
  }
  if (!m_timer->isActive()) m_timer->start();
}

void GuiHarness::Poll() {
  if (m_answers.empty()) {
    m_timer->stop();
    return;
  }
  // A popup comes before a modal dialog, since a menu opened from a dialog lies on top of it. With
  // neither visible the answer stays queued for the next tick, without a time limit.
  QWidget *target = QApplication::activePopupWidget();
  if (!target) target = QApplication::activeModalWidget();
  if (!target || !target->isVisible()) return;
  // Taken off the queue before it runs, so any Poll or new answer that act sets off finds only the
  // answers still to come.
  auto act = std::move(m_answers.front());
  m_answers.pop_front();
  act(target);
}
