#pragma once

#include <QObject>
#include <QVector>
#include <functional>

class QTabWidget;
class QWidget;

namespace ui {

// Content pages whose controls are built the first time they are needed, so the start
// builds the page the user sees and not every page behind it. A page is built when it
// becomes the current page, or earlier when code asks for it with Ensure before reaching
// into its controls; the controls of a deferred page are null until then.
class LazyPages : public QObject {
 public:
  // Watches pages (lives as its child) and builds a deferred page as it becomes current.
  explicit LazyPages(QTabWidget *pages);

  // build fills the (so far empty) page at index the first time it is needed.
  void Defer(int index, std::function<void(QWidget *page)> build);
  // wire runs once the page at index has been built (at once when it is built already):
  // the page's panel connects to its controls here.
  void WhenBuilt(int index, std::function<void()> wire);
  // Builds the page at index now if it waits; a page never deferred is built already.
  void Ensure(int index);
  // Every waiting page, e.g. before looking controls up by name anywhere in the window.
  void EnsureAll();
  bool Built(int index) const;
  // Nothing more is built or wired (the window is going away).
  void Stop();

 private:
  struct Entry {
    std::function<void(QWidget *)> build;
    QVector<std::function<void()>> wiring;
    bool waiting = false;
  };
  Entry &At(int index);

  QTabWidget *m_pages;
  QVector<Entry> m_entries;
  bool m_stopped = false;
};

// wire at once when there are no lazy pages (a form built without them), else once the page
// at index has been built: for a panel whose controls, or some of them, stand on a page
// that may not be built yet.
void WhenBuilt(LazyPages *pages, int index, std::function<void()> wire);

}  // namespace ui
