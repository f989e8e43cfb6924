#include <QChartView>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtCharts/QChart>
#include <QtTest>

#include "gui_helper.h"
#include "login_gui_helper.h"

using namespace login_gui;

// The chart pages are built the first time they are opened: before that the window holds
// none of their controls; opened from the ribbon they show, work and are built once; a test
// or a handler that looks a control up by name gets it built.
class PagesOnFirstShowTest : public QObject {
  Q_OBJECT

  // Looked up without the harness, which builds a waiting page on a miss.
  static QWidget *InWindow(GuiHarness &h, const QString &name) {
    return h.Window().findChild<QWidget *>(name);
  }

 private slots:
  void aChartPageIsBuiltWhenItIsOpened_data() {
    QTest::addColumn<QString>("ribbonButton");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("drawButton");
    QTest::newRow("经营图表") << "按钮7" << 5 << "柱状图控件1" << "按钮16";
    QTest::newRow("占比分析") << "按钮15" << 10 << "饼形图控件1" << "按钮1";
  }
  void aChartPageIsBuiltWhenItIsOpened() {
    QFETCH(QString, ribbonButton);
    QFETCH(int, page);
    QFETCH(QString, chart);
    QFETCH(QString, drawButton);
    GuiHarness h;
    h.Start();
    QCOMPARE(InWindow(h, chart), nullptr);

    h.Click(ribbonButton);
    QCOMPARE(Page(h), page);
    auto *view = qobject_cast<QChartView *>(InWindow(h, chart));
    QVERIFY(view != nullptr);
    // Made inside a page already on screen, the controls show with it.
    QVERIFY(view->isVisible());
    QVERIFY(InWindow(h, drawButton)->isVisible());
    // Its panel came with it: drawing titles the chart.
    QVERIFY(view->chart()->title().isEmpty());
    h.Click(drawButton);
    const QString drawn = view->chart()->title();
    QVERIFY(!drawn.isEmpty());
    const QString shots = qEnvironmentVariable("KASSIMO_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
      QVERIFY(h.Window().grab().save(shots + QStringLiteral("/page-%1-first-opened.png").arg(page)));
    }

    // Back and forth: the same controls, not a second set.
    h.Click("图形按钮1");
    h.Click(ribbonButton);
    QCOMPARE(h.Window().findChildren<QChartView *>(chart).size(), 1);
    QCOMPARE(InWindow(h, chart), view);
    QCOMPARE(view->chart()->title(), drawn);
  }

  void aControlLookedUpByNameIsBuilt() {
    GuiHarness h;
    h.Start();
    QCOMPARE(InWindow(h, "月历4"), nullptr);
    QVERIFY(h.Find<QWidget>("月历4") != nullptr);
    QCOMPARE(h.Window().Form().barChart.calendar, h.Find<QWidget>("月历4"));
    // The page stays where it was.
    QCOMPARE(Page(h), 0);
  }

  // "交班" puts back a page first opened after the start as it was when it was built.
  void aChangeOfShiftPutsBackAPageBuiltLater() {
    GuiHarness h;
    h.Start();
    AddOwnerAndCashier(h);
    // Neither the start on the login page nor the sign-in built it.
    QCOMPARE(InWindow(h, "选择框6"), nullptr);
    LogIn(h, "anna", "anna1234");
    QCOMPARE(InWindow(h, "选择框6"), nullptr);
    h.Click("按钮7");
    auto *threeD = qobject_cast<QCheckBox *>(InWindow(h, "选择框6"));
    QVERIFY(threeD != nullptr);
    QVERIFY(!threeD->isChecked());
    threeD->setChecked(true);
    HandOver(h);
    QCOMPARE(Page(h), 15);
    QVERIFY(!threeD->isChecked());
  }
};

QTEST_MAIN(PagesOnFirstShowTest)
#include "tst_pages_on_first_show.moc"
