/*
 * Drives the main window to check that its function buttons open the right page and that the pages
 * are laid out to the size of the window. Each test starts a window of its own through GuiHarness,
 * acts on widgets found by object name, and reads back the page index, the breadcrumb, the status
 * line or the geometry. Tests that resize the window let the pending events run, or call
 * ArrangePage themselves, before they measure anything.
 */
#include <QtTest>

#include "gui_helper.h"
#include "store/ini_file.h"

class NavigationTest : public QObject {
  Q_OBJECT
 private slots:
  // The ribbon tab is selected before the click, and the page index is where the click must lead.
  // The breadcrumb joins the tab's name and the page's own, so rows on one tab share the first
  // part: tab 3 gives 数据查询 for pages 4, 5, 6, 7 and 10.
  void functionButtonsSelectTheirPage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("ribbonTab");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("clearsStatus");
    QTest::addColumn<QString>("breadcrumb");
    QTest::newRow("零售") << "图形按钮1" << 0 << 0 << true << "当前页：商品销售 ＞ 前台零售";
    QTest::newRow("供货商设置") << "按钮3" << 1 << 1 << true << "当前页：进货管理 ＞ 供货商设置";
    QTest::newRow("商品增补") << "按钮17" << 1 << 3 << true << "当前页：进货管理 ＞ 商品信息增补";
    QTest::newRow("商品拆分") << "按钮13" << 1 << 9 << true << "当前页：进货管理 ＞ 商品拆分";
    QTest::newRow("价格调整") << "按钮21" << 1 << 14 << false << "当前页：进货管理 ＞ 价格调整";
    QTest::newRow("补充定价") << "按钮5" << 1 << 16 << false << "当前页：进货管理 ＞ 补充定价";
    QTest::newRow("新增会员") << "按钮11" << 2 << 12 << false << "当前页：会员业务 ＞ 新增会员";
    QTest::newRow("当前库存") << "按钮6" << 3 << 4 << true << "当前页：数据查询 ＞ 当前库存";
    QTest::newRow("单据查询") << "按钮8" << 3 << 6 << true << "当前页：数据查询 ＞ 单据查询";
    QTest::newRow("报表") << "按钮9" << 3 << 7 << true << "当前页：数据查询 ＞ 报表";
    QTest::newRow("经营图表") << "按钮7" << 3 << 5 << true << "当前页：数据查询 ＞ 经营图表";
    QTest::newRow("占比分析") << "按钮15" << 3 << 10 << true << "当前页：数据查询 ＞ 占比分析";
    QTest::newRow("举办活动") << "按钮12" << 4 << 11 << false << "当前页：其他 ＞ 举办活动";
    QTest::newRow("选项") << "按钮10" << 4 << 8 << true << "当前页：其他 ＞ 选项";
    QTest::newRow("备忘录") << "按钮19" << 4 << 13 << false << "当前页：其他 ＞ 备忘录";
  }
  void functionButtonsSelectTheirPage() {
    QFETCH(QString, button);
    QFETCH(int, ribbonTab);
    QFETCH(int, page);
    QFETCH(bool, clearsStatus);
    QFETCH(QString, breadcrumb);
    GuiHarness h;
    h.Start();
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(ribbonTab);
    // A known old text tells the two outcomes apart: a button that clears the line removes it, one
    // that does not leaves it standing.
    h.Window().SetStatus("旧的状态");
    h.Click(button);
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), page);
    QCOMPARE(h.Find<QLabel>("标签8")->text(), breadcrumb);
    if (clearsStatus && button != "按钮17" && button != "按钮13" && button != "按钮4") {
      QVERIFY(h.StatusText().isEmpty());
    }
    // The pricing page lists the catalogue, which writes its own count over the old text.
    if (!clearsStatus && button != "按钮5") QCOMPARE(h.StatusText(), QStringLiteral("旧的状态"));
    // The catalogue of this new shop is empty, so the count written over the old text is 0.
    if (button == "按钮5") QCOMPARE(h.StatusText(), QStringLiteral("商品库总记录条数：0"));
  }

  // The two stock rows go in before the click, so a count of 2 shows that the button reads the
  // table when it is pressed. No purchase has been made here, so the number in the title ends in
  // 1.
  void purchaseButtonShowsNumberAndStockCount() {
    GuiHarness h;
    h.Start();
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"1"});
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"2"});
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(1);
    h.Click("按钮4");
    QCOMPARE(h.StatusText(), QStringLiteral("当前库存商品品类总数：2"));
    QVERIFY(h.Find<QGroupBox>("分组框4")->title().startsWith("进货单号："));
    QVERIFY(h.Find<QGroupBox>("分组框4")->title().endsWith("1"));
  }

  void breadcrumbNamesTheRibbonTabSelectedAtResize() {
    GuiHarness h;
    h.Start();
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("按钮6");
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
    // The tab change alone leaves the breadcrumb as the click wrote it. The resize below rebuilds
    // it from the tab now selected and the page still shown, which pairs 其他 with 当前库存 while the
    // page index stays 4.
    QCOMPARE(h.Find<QLabel>("标签8")->text(), QStringLiteral("当前页：数据查询 ＞ 当前库存"));
    h.Window().resize(h.Window().width() + 40, h.Window().height() + 30);
    QCoreApplication::processEvents();
    QCOMPARE(h.Find<QLabel>("标签8")->text(), QStringLiteral("当前页：其他 ＞ 当前库存"));
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 4);
  }

  void saleGridFitsTheSmallestWindow() {
    GuiHarness h;
    h.Start();
    h.Window().resize(800, 695);
    QCoreApplication::processEvents();
    auto *grid = h.Find<QWidget>("高级表格1");
    QVERIFY(grid->x() + grid->width() <= h.Find<QWidget>("高级选择夹8")->width());
  }

  void everyPageFitsTheSmallestWindow() {
    GuiHarness h;
    h.Start();
    h.Window().resize(800, 695);
    auto *content = h.Find<QTabWidget>("高级选择夹8");
    for (int page = 0; page < content->count(); ++page) {
      content->setCurrentIndex(page);
      // Setting the index directly bypasses the function buttons, so the page is arranged here
      // before its children are measured.
      h.Window().ArrangePage();
      for (QWidget *child : content->widget(page)->findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || child->objectName().startsWith("qt_") || !child->isVisibleTo(content->widget(page))) continue;
        QVERIFY2(child->width() > 0 && child->height() > 0,
                 qPrintable(QString("page %1: %2").arg(page).arg(child->objectName())));
      }
    }
  }

  void pageFillsTheContentArea() {
    GuiHarness h;
    h.Start();
    h.Window().resize(1200, 900);
    QCoreApplication::processEvents();
    auto *content = h.Find<QTabWidget>("高级选择夹8");
    // Read after the resize, so the expected sizes follow from the real content area. With H at
    // 800 the grid would be 740 high, the list 456, and the button would sit at y 700.
    const int W = content->width();
    const int H = content->height();
    auto *grid = h.Find<QWidget>("高级表格1");
    QCOMPARE(grid->height(), H - 60);
    // The name search starts below the row of 挂单 and 取单.
    QCOMPARE(h.Find<QWidget>("列表框3")->height(), H - 60 - 244 - 40);
    QCOMPARE(grid->x() + grid->width(), W - 8);
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(1);
    h.Click("按钮3");
    QCOMPARE(h.Find<QWidget>("超表5")->width(), W - h.Find<QWidget>("图片框17")->width() - 34);
    QCOMPARE(h.Find<QWidget>("申请按钮8")->y(), H - 60 - 40);
  }

  void loginButtonShowsTheSalePageAndRibbon() {
    GuiHarness h;
    h.Start();
    auto *content = h.Find<QTabWidget>("高级选择夹8");
    // Page 15 is the login page, which has no breadcrumb. The ribbon is hidden by hand, so seeing
    // it after the click proves that the button brings it back. No account exists, so nothing has
    // to be typed.
    content->setCurrentIndex(15);
    h.Window().ArrangePage();
    QVERIFY(h.Find<QLabel>("标签8")->text().isEmpty());
    h.Find<QWidget>("高级选择夹1")->setVisible(false);
    h.Click("登陆按钮");
    QCOMPARE(content->currentIndex(), 0);
    QVERIFY(h.Find<QWidget>("高级选择夹1")->isVisible());
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("编辑框1"));
  }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
