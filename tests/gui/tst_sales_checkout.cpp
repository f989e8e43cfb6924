/*
 * Checks checkout from end to end: goods are stocked, barcodes are scanned onto the grid, 按钮2 is
 * pressed, and the status text, labels and database tables are read back. The clock is pinned
 * because the sale number and the names of the year tables follow from it. Each test builds its
 * own GuiHarness and starts it before stocking and scanning, so no sale carries over from one test
 * to the next.
 */
#include <QtTest>

#include "fresh_database_helper.h"
#include "sales_gui_helper.h"

using namespace sales_gui;

namespace {

// Goods A at 2.50 and goods B at 10, ten of each in stock.
void StockAAndB(GuiHarness &h) {
  // Only A gets a goods record. That is why its stored detail row carries the category 文具 while
  // B's category stays empty.
  AddGoods(h, {{"商品类别", "文具"}, {"商品条码", "A"}, {"商品名称", "铅笔"}, {"单位", "支"}});
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"单位", "支"}, {"规格型号", "HB"},
               {"进价", "1.25"}, {"售价", "2.50"}, {"数量", "10"}, {"小计", "12.5"}});
  // 小计 in stock is quantity times purchase price, not selling price: 10 × 6 = 60 here, 10 × 1.25 =
  // 12.5 for A.
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"进价", "6"}, {"售价", "10"},
               {"数量", "10"}, {"小计", "60"}});
}

}  // namespace

class SalesCheckoutTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test starts at SaleMoment, whatever moment the one before left on the clock.
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void twoLineCheckoutStoresTheSale() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    // The number is the date, the two-digit hour and a four-digit counter: 20190105, 09, 0001.
    QCOMPARE(Label(h, "透明标签2"), QStringLiteral("20190105090001"));
    for (int i = 0; i < 3; ++i) Scan(h, "A");
    Scan(h, "B");
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    // 4 is the pieces sold, three of A and one of B, and 17.5 is 3 × 2.5 + 1 × 10.
    QCOMPARE(sales_fixture::All(h.Db(), "2019出库单"),
             store::Rows({{"20190105090001", "4", "17.5", "2019年1月5日9时40分7秒", "", "真", "2",
                           "", "", "", ""}}));
    // Detail rows follow the grid from the top, where the newest line stands, so B comes before A
    // although it was scanned last. The price entered as 2.50 is stored as 2.5.
    QCOMPARE(sales_fixture::All(h.Db(), "2019出库详单"),
             store::Rows({{"20190105090001", "", "", "B", "本子", "", "", "", "", "10", "1", "10",
                           "", ""},
                          {"20190105090001", "文具", "", "A", "铅笔", "支", "HB", "", "", "2.5",
                           "3", "7.5", "", ""}}));
    // Stock falls by the pieces sold, 10 - 3 = 7 and 10 - 1 = 9, and its value is worked out again
    // at the purchase price: 7 × 1.25 = 8.75 and 9 × 6 = 54.
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"7", "9"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "小计"), QStringList({"8.75", "54"}));
    // Row 0 is the heading, so one row means that no sale lines are left.
    QCOMPARE(Grid(h)->rowCount(), 1);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("0.00"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("0"));
    QCOMPARE(Label(h, "透明标签2"), QStringLiteral("20190105090002"));
    QVERIFY(h.Find<QLineEdit>("编辑框1")->hasFocus());
    // The second press finds nothing to store.
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：没有可供保存的数据。"));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
  }

  void typedValuesAreStoredAsTheCashierLeftThem() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Scan(h, "A");
    // The cell text is stored as typed, but the sums use the whole part of the quantity: 2.7
    // counts as 2 pieces, giving 2 × 1234.56 = 2469.12 and a stock of 10 - 2 = 8.
    EditCell(h, 1, 3, "2.7");
    EditCell(h, 1, 2, "1234.56");
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("2"));
    h.Click("按钮2");
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "数量"), QStringList({"2.7"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "单价"), QStringList({"1234.56"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "单项合计"), QStringList({"2469.12"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "总金额"), QStringList({"2469.12"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"8", "10"}));
  }

  void selfBarcodeGoodsAreSoldByThePiece() {
    GuiHarness h;
    h.Start();
    AddGoods(h, {{"商品条码", "S"}, {"商品名称", "散烟"}, {"拆分数量", "12"}, {"条码", "自条码"},
                 {"拆分名称", "自名称"}});
    // 自拆分 in stock counts pieces already sold from an opened unit of 12. Three more make 13, which
    // uses up one unit (5 becomes 4) and leaves 1 on the count.
    AddStock(h, {{"条码", "S"}, {"商品名称", "散烟"}, {"售价", "1"}, {"数量", "5"}, {"自拆分", "10"}});
    for (int i = 0; i < 3; ++i) Scan(h, "S");
    h.Click("按钮2");
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"4"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "自拆分"), QStringList({"1"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "自拆分"), QStringList({"3"}));
  }

  void emptySaleIsNotStored() {
    GuiHarness h;
    h.Start();
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：没有可供保存的数据。"));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
    // A refused checkout does not use up the sale number.
    QCOMPARE(Label(h, "透明标签2"), QStringLiteral("20190105090001"));
  }

  void failedWriteKeepsTheSaleOnTheGrid() {
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Scan(h, "A");
    Scan(h, "B");
    // The last write of the sale fails.
    FailWrites(h.Db(), "库存表", "UPDATE", "磁盘已满", "OLD.\"条码\" = 'A'");
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith("错误：") && h.StatusText().contains("磁盘已满"),
             qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 2);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("12.5"));
    QCOMPARE(Label(h, "透明标签2"), QStringLiteral("20190105090001"));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
    QCOMPARE(h.Db().RecordCount("2019出库详单"), 0);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"10", "10"}));
    // Once the fault is gone the same sale goes through.
    StopFailingWrites(h.Db(), "库存表");
    // Nothing is scanned again: the retry relies on the grid having kept both lines.
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(h.Db().RecordCount("2019出库详单"), 2);
  }

  // The number on the panel was made before the clock moved on; the sale is stored under a
  // number of the moment of checkout, in that number's year tables, and the cashier is told.
  void saleIsNumberedForTheMomentOfCheckout_data() {
    QTest::addColumn<QDateTime>("shownAt");
    QTest::addColumn<QDateTime>("checkoutAt");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("next");
    // Fifteen seconds pass, but hour, day and year all change, so the counter starts again at 0001
    // in the 2020 tables.
    QTest::newRow("past midnight on 31 December")
        << QDateTime(QDate(2019, 12, 31), QTime(23, 59, 50))
        << QDateTime(QDate(2020, 1, 1), QTime(0, 0, 5)) << "20200101000001"
        << "提示：结账操作成功！本单单号已按结账时间改为20200101000001。" << "20200101000002";
    // Ten minutes after 9:40:07 is still hour 09, so the number shown stands and the status
    // carries no notice.
    QTest::newRow("within the hour") << SaleMoment << SaleMoment.addSecs(600) << "20190105090001"
                                     << "提示：结账操作成功！" << "20190105090002";
  }
  void saleIsNumberedForTheMomentOfCheckout() {
    QFETCH(QDateTime, shownAt);
    QFETCH(QDateTime, checkoutAt);
    QFETCH(QString, stored);
    // This replaces the moment set by init, and must come before Start so that the panel's number
    // is made for shownAt.
    store::PinClockForTesting(shownAt);
    GuiHarness h;
    h.Start();
    StockAAndB(h);
    Scan(h, "A");
    store::PinClockForTesting(checkoutAt);
    h.Click("按钮2");
    QTEST(h.StatusText(), "status");
    // The first four characters of a sale number name its year tables.
    const QString year = stored.left(4);
    QCOMPARE(sales_fixture::Column(h.Db(), year + "出库单", "自动单号"), QStringList({stored}));
    QCOMPARE(sales_fixture::Column(h.Db(), year + "出库详单", "单号"), QStringList({stored}));
    // For the midnight row this makes sure that the table of the old year stayed empty; within one
    // year it is the same table as above and holds the sale.
    QCOMPARE(h.Db().RecordCount(QString::number(shownAt.date().year()) + "出库单"),
             shownAt.date().year() == checkoutAt.date().year() ? 1 : 0);
    QTEST(Label(h, "透明标签2"), "next");
  }
};

QTEST_MAIN(SalesCheckoutTest)
#include "tst_sales_checkout.moc"
