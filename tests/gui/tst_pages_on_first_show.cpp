#include <QChartView>
#include <QCheckBox>
#include <QListWidget>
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
  static bool HoldsControls(QTabWidget *pages, int page) {
    return !pages->widget(page)->findChildren<QWidget *>().isEmpty();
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

  // A start builds the sale page, which the user sees first; every other page holds nothing
  // until it is first needed.
  void aStartBuildsTheSalePageOnly() {
    GuiHarness h;
    h.Start();
    QTabWidget *pages = h.Window().Form().contentPages;
    for (int page = 0; page < pages->count(); ++page) {
      const bool built = page == 0;
      QVERIFY2(HoldsControls(pages, page) == built, qPrintable(QString::number(page)));
    }
  }

  // Every ribbon button that opens a page builds it the first time, with its panel: the
  // button's own steps fill it without a failure, and its controls show.
  void eachRibbonButtonBuildsItsPage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("ribbonTab");
    QTest::addColumn<int>("page");
    QTest::newRow("供货商设置") << "按钮3" << 1 << 1;
    QTest::newRow("进货") << "按钮4" << 1 << 2;
    QTest::newRow("商品增补") << "按钮17" << 1 << 3;
    QTest::newRow("商品拆分") << "按钮13" << 1 << 9;
    QTest::newRow("价格调整") << "按钮21" << 1 << 14;
    QTest::newRow("补充定价") << "按钮5" << 1 << 16;
    QTest::newRow("新增会员") << "按钮11" << 2 << 12;
    QTest::newRow("当前库存") << "按钮6" << 3 << 4;
    QTest::newRow("单据查询") << "按钮8" << 3 << 6;
    QTest::newRow("报表") << "按钮9" << 3 << 7;
    QTest::newRow("举办活动") << "按钮12" << 4 << 11;
    QTest::newRow("选项") << "按钮10" << 4 << 8;
    QTest::newRow("备忘录") << "按钮19" << 4 << 13;
  }
  void eachRibbonButtonBuildsItsPage() {
    QFETCH(QString, button);
    QFETCH(int, ribbonTab);
    QFETCH(int, page);
    GuiHarness h;
    h.Start();
    QTabWidget *pages = h.Window().Form().contentPages;
    QVERIFY(!HoldsControls(pages, page));
    h.Window().Form().ribbonTabs->setCurrentIndex(ribbonTab);
    h.Window().Form().statusBar->setText(QString());
    h.Click(button);
    QCOMPARE(Page(h), page);
    QVERIFY(HoldsControls(pages, page));
    QVERIFY2(!h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    int shown = 0;
    for (QWidget *control : pages->widget(page)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (control->isVisible()) ++shown;
    }
    QVERIFY(shown > 0);
  }

  // The price adjustment and the stock pages list the categories through the goods form's
  // category box: the goods page is built for it, and stays behind the page opened.
  void aPageFilledThroughAnotherPagesControlsBuildsThatPage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("ribbonTab");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("categoryList");
    QTest::newRow("价格调整") << "按钮21" << 1 << 14 << "列表框4";
    QTest::newRow("当前库存") << "按钮6" << 3 << 4 << "列表框2";
  }
  void aPageFilledThroughAnotherPagesControlsBuildsThatPage() {
    QFETCH(QString, button);
    QFETCH(int, ribbonTab);
    QFETCH(int, page);
    QFETCH(QString, categoryList);
    GuiHarness h;
    h.Start();
    h.Db().Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')");
    QTabWidget *pages = h.Window().Form().contentPages;
    QVERIFY(!HoldsControls(pages, 3));
    h.Window().Form().ribbonTabs->setCurrentIndex(ribbonTab);
    h.Click(button);
    QCOMPARE(Page(h), page);
    QVERIFY(HoldsControls(pages, 3));
    QVERIFY(!pages->widget(3)->isVisible());
    auto *categories = qobject_cast<QListWidget *>(InWindow(h, categoryList));
    QVERIFY(categories != nullptr);
    QCOMPARE(categories->count(), 1);
    QCOMPARE(categories->item(0)->text(), QStringLiteral("饮料"));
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
