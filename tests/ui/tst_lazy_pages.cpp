#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "ui/lazy_pages.h"

// A deferred page is empty until it is first needed, is built once, shows what it built when
// it is built on screen, and its wiring runs after the build, in order.
class LazyPagesTest : public QObject {
  Q_OBJECT

  // Three pages; page 1 waits, built with one label and one hidden label.
  struct Pages {
    QTabWidget tabs;
    ui::LazyPages *lazy = nullptr;
    QLabel *shown = nullptr;
    QLabel *hidden = nullptr;
    int builds = 0;
    Pages() {
      lazy = new ui::LazyPages(&tabs);
      tabs.addTab(new QWidget, QStringLiteral("0"));
      tabs.addTab(new QWidget, QStringLiteral("1"));
      tabs.addTab(new QWidget, QStringLiteral("2"));
      lazy->Defer(1, [this](QWidget *page) {
        ++builds;
        shown = new QLabel(QStringLiteral("一"), page);
        hidden = new QLabel(QStringLiteral("二"), page);
        hidden->hide();
      });
    }
  };

 private slots:
  void aPageIsBuiltWhenItBecomesCurrentAndOnlyOnce() {
    Pages p;
    QVERIFY(!p.lazy->Built(1));
    QVERIFY(p.lazy->Built(0));
    QVERIFY(p.tabs.widget(1)->findChildren<QLabel *>().isEmpty());
    p.tabs.setCurrentIndex(1);
    QVERIFY(p.lazy->Built(1));
    QCOMPARE(p.builds, 1);
    p.tabs.setCurrentIndex(0);
    p.tabs.setCurrentIndex(1);
    p.lazy->Ensure(1);
    p.lazy->EnsureAll();
    QCOMPARE(p.builds, 1);
    QCOMPARE(p.tabs.widget(1)->findChildren<QLabel *>().size(), 2);
  }

  // Built while the window is on screen, the page's controls show as if the page had been
  // shown with them; one the build hid stays hidden.
  void controlsBuiltOnScreenAreShown() {
    Pages p;
    p.tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.tabs));
    p.tabs.setCurrentIndex(1);
    QVERIFY(p.shown->isVisible());
    QVERIFY(!p.hidden->isVisible());
  }

  void controlsBuiltOffScreenShowWithTheirPage() {
    Pages p;
    p.lazy->Ensure(1);
    QVERIFY(!p.shown->isVisible());
    p.tabs.show();
    p.tabs.setCurrentIndex(1);
    QVERIFY(p.shown->isVisible());
    QVERIFY(!p.hidden->isVisible());
  }

  void wiringRunsAfterTheBuildInOrderAndAtOnceForABuiltPage() {
    Pages p;
    QStringList steps;
    p.lazy->WhenBuilt(1, [&] { steps << (p.shown ? "first, built" : "first, empty"); });
    p.lazy->WhenBuilt(1, [&] { steps << "second"; });
    p.lazy->WhenBuilt(0, [&] { steps << "page 0 at once"; });
    QCOMPARE(steps, QStringList{"page 0 at once"});
    p.lazy->Ensure(1);
    QCOMPARE(steps, (QStringList{"page 0 at once", "first, built", "second"}));
    p.lazy->WhenBuilt(1, [&] { steps << "late"; });
    QCOMPARE(steps.last(), QStringLiteral("late"));
    p.lazy->Ensure(1);
    QCOMPARE(steps.size(), 4);
  }

  // A wiring that reaches into another waiting page builds that one first.
  void wiringMayAskForAnotherPage() {
    Pages p;
    int builtTwo = 0;
    p.lazy->Defer(2, [&](QWidget *) { ++builtTwo; });
    p.lazy->WhenBuilt(2, [&] { p.lazy->Ensure(1); });
    p.tabs.setCurrentIndex(2);
    QCOMPARE(builtTwo, 1);
    QCOMPARE(p.builds, 1);
  }

  // A page deferred while it is the current one is not left empty.
  void theCurrentPageIsBuiltAtOnce() {
    QTabWidget tabs;
    auto *lazy = new ui::LazyPages(&tabs);
    tabs.addTab(new QWidget, QStringLiteral("0"));
    bool built = false;
    lazy->Defer(0, [&](QWidget *) { built = true; });
    QVERIFY(built);
  }

  // Once stopped (the window going away), nothing is built or wired any more.
  void nothingIsBuiltOnceStopped() {
    Pages p;
    bool wired = false;
    p.lazy->WhenBuilt(1, [&] { wired = true; });
    p.lazy->Stop();
    p.tabs.setCurrentIndex(1);
    p.lazy->EnsureAll();
    QCOMPARE(p.builds, 0);
    QVERIFY(!wired);
  }
};

QTEST_MAIN(LazyPagesTest)
#include "tst_lazy_pages.moc"
