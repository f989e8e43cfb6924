#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "sales_gui_helper.h"

using namespace sales_gui;

// The sale grid on the screens shops have: the goods column takes the width, the figures'
// columns keep theirs, and no blank band is left right of the lines.
class SaleGridWidthTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void goodsColumnFillsTheWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280 x 800") << QSize(1280, 800);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
  }
  void goodsColumnFillsTheWindow() {
    QFETCH(QSize, window);
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    Scan(h, "A");
    h.Window().resize(window);
    QCoreApplication::processEvents();
    QTableWidget *grid = Grid(h);
    int used = 0;
    for (int c = 0; c < grid->columnCount(); ++c) used += grid->columnWidth(c);
    QCOMPARE(used, grid->viewport()->width());
    QCOMPARE(QList<int>({grid->columnWidth(0), grid->columnWidth(2), grid->columnWidth(3),
                         grid->columnWidth(4)}),
             QList<int>({60, 100, 80, 100}));
    QVERIFY(grid->columnWidth(1) > 240);
    // The grid itself reaches the right edge of the content area.
    QWidget *content = h.Find<QWidget>("高级选择夹8");
    QVERIFY(grid->mapTo(content, QPoint(grid->width(), 0)).x() >= content->width() - 16);
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // Back to a narrow window: the columns return to their drawn widths.
    h.Window().resize(963, 699);
    QCoreApplication::processEvents();
    QVERIFY(grid->columnWidth(1) >= 240);
  }
};

QTEST_MAIN(SaleGridWidthTest)
#include "tst_sale_grid_width.moc"
