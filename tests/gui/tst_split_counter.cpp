/*
 * Plays a shop's day through the real window: goods are entered and stocked, paired on the split
 * page, then scanned and paid for at the counter. Each test builds its own harness, and the checks
 * read the stock table, the sale list and the status bar. Pairing has to come before the scan,
 * because the scan is what opens a parent unit. Stock of the scanned goods goes down only at
 * checkout.
 */
#include <QtTest>

#include "sales_gui_helper.h"
#include "store/document_numbers.h"

using namespace sales_gui;

// Pairs set up on the goods-split page, then sold at the counter.
class SplitCounterTest : public QObject {
  Q_OBJECT

  // The catalogue as listed on the split page, in this order.
  enum { Case, Bottle, Sugar };

  // Bottles (6902) get a catalogue entry but no stock row, so a scan can sell them only by opening
  // a case. The goods are added in the order of the enum, whose values serve as row numbers.
  static void StockTheShop(GuiHarness &h) {
    AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "6901"}, {"商品名称", "整箱水"},
                 {"单位", "箱"}, {"规格型号", "10*500ml"}});
    AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "6902"}, {"商品名称", "单瓶水"},
                 {"单位", "瓶"}, {"规格型号", "500ml"}});
    AddGoods(h, {{"商品类别", "糖果"}, {"商品条码", "6905"}, {"商品名称", "散装糖"},
                 {"单位", "袋"}, {"规格型号", "12*10g"}});
    AddStock(h, {{"商品类别", "饮料"}, {"条码", "6901"}, {"商品名称", "整箱水"}, {"单位", "箱"},
                 {"规格型号", "10*500ml"}, {"进价", "24"}, {"售价", "36"}, {"数量", "5"},
                 {"小计", "120"}});
    AddStock(h, {{"商品类别", "糖果"}, {"条码", "6905"}, {"商品名称", "散装糖"}, {"单位", "袋"},
                 {"规格型号", "12*10g"}, {"进价", "6"}, {"售价", "1"}, {"数量", "5"},
                 {"小计", "30"}, {"自拆分", "10"}});
  }

  static QStringList Stock(GuiHarness &h, const QString &barcode, const QString &column) {
    // Comparing the result with a one-element list also checks that exactly one row matched.
    return sales_fixture::Column(h.Db(), "库存表", column, "\"条码\" = ?1", {barcode});
  }

  // On the split page: a left click on the parent, the child from the menu, the quantity.
  static void PairOnSplitPage(GuiHarness &h, int parent, int child, const QString &quantity) {
    h.Click("按钮13");
    // A negative child selects splitting under the goods' own barcode, which needs no child row.
    h.ChooseItem("组合框11", child >= 0 ? "新条码拆分" : "自条码拆分");
    h.ClickRow("超级列表框11", parent);
    if (child >= 0) {
      h.ChooseMenuItem("设为子项");
      h.ClickRow("超级列表框11", child, Qt::RightButton);
    }
    h.Type("编辑框14", quantity);
    h.Click("进货确定按钮1");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：操作成功。"));
    h.Click("图形按钮1");
  }

 private slots:
  void initTestCase() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void scanningAChildOpensOneParentUnit() {
    GuiHarness h;
    h.Start();
    StockTheShop(h);
    PairOnSplitPage(h, Case, Bottle, "10");

    // The answer is set up before the scan because the question appears while the scan is still
    // running.
    h.AnswerMessageBox(QMessageBox::Yes);  // the child's system price
    Scan(h, "6902");
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.AnsweredTexts(),
             QStringList({"该商品尚未完成定价。系统自动定价为：3元，若采用系统定价请点击“是”按钮，"
                          "不采用则点击“否”按钮。"}));
    // One case of five is opened: 4 remain, worth 4 × 24 = 96. Its cost is spread over ten
    // bottles, 24 / 10 = 2.4 each.
    QCOMPARE(Stock(h, "6901", "数量"), QStringList{"4"});
    QCOMPARE(Stock(h, "6901", "小计"), QStringList{"96"});
    // Still the full 10, although one bottle is on the sale list: scanning reserves nothing in
    // stock.
    QCOMPARE(Stock(h, "6902", "数量"), QStringList{"10"});
    QCOMPARE(Stock(h, "6902", "进价"), QStringList{"2.4"});
    QCOMPARE(Stock(h, "6902", "售价"), QStringList{"3"});
    QCOMPARE(Stock(h, "6902", "商品名称"), QStringList{"单瓶水"});
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, 0), QStringLiteral("6902"));
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("3"));
    QCOMPARE(Cell(h, 1, 3), QStringLiteral("1"));

    // The child is in stock now: the second scan sells it without opening another unit.
    Scan(h, "6902");
    QVERIFY(h.AnsweredTexts().size() == 1);
    QCOMPARE(Stock(h, "6901", "数量"), QStringList{"4"});
    QCOMPARE(Stock(h, "6902", "数量"), QStringList{"10"});
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, 3), QStringLiteral("2"));

    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    // Checkout takes off the two scanned bottles, 10 - 2 = 8, and leaves the cases alone.
    QCOMPARE(Stock(h, "6902", "数量"), QStringList{"8"});
    QCOMPARE(Stock(h, "6901", "数量"), QStringList{"4"});
  }

  void aRemovedPairOpensNothing() {
    GuiHarness h;
    h.Start();
    StockTheShop(h);
    PairOnSplitPage(h, Case, Bottle, "10");
    h.Click("按钮13");
    h.ChooseMenuItem("取消子项");
    h.ClickRow("超级列表框11", Case, Qt::RightButton);
    h.Click("图形按钮1");
    Scan(h, "6902");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：没有找到与此条码相关的信息。"));
    QCOMPARE(Stock(h, "6901", "数量"), QStringList{"5"});
    // The failed scan must not leave a stock row behind for the bottle.
    QVERIFY(Stock(h, "6902", "数量").isEmpty());
  }

  void ownBarcodeGoodsSellByThePiece_data() {
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("loose");
    // The stock column "自拆分" counts pieces already sold from the open unit, starting at 10 of 12.
    // Three more make 13, so one unit is used up (5 to 4) and 13 - 12 = 1 carries over; one more
    // makes 11 and uses up none.
    QTest::newRow("3 pieces open a unit") << 3 << "4" << "1";
    QTest::newRow("1 piece stays loose") << 1 << "5" << "11";
  }
  void ownBarcodeGoodsSellByThePiece() {
    QFETCH(int, pieces);
    QFETCH(QString, units);
    QFETCH(QString, loose);
    GuiHarness h;
    h.Start();
    StockTheShop(h);
    PairOnSplitPage(h, Sugar, -1, "12");
    for (int i = 0; i < pieces; ++i) Scan(h, "6905");
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(Stock(h, "6905", "数量"), QStringList{units});
    QCOMPARE(Stock(h, "6905", "自拆分"), QStringList{loose});
    QCOMPARE(Stock(h, "6905", "小计"), QStringList{"30"});
    const QString lines = store::YearTableName(SaleMoment.date().year(), store::SaleLinesSuffix);
    // Repeated scans end up in one sale line, with the pieces in "自拆分" and the unit quantity left
    // blank.
    QCOMPARE(sales_fixture::Column(h.Db(), lines, "自拆分"), QStringList{QString::number(pieces)});
    QCOMPARE(sales_fixture::Column(h.Db(), lines, "数量"), QStringList{""});
  }
};

QTEST_MAIN(SplitCounterTest)
#include "tst_split_counter.moc"
