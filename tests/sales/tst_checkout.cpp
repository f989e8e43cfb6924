/*
 * Sells goods through StoreSale on a fresh shop database per case, then reads the header, detail
 * and stock tables back as text. An empty return means the sale was stored, any other text is the
 * error. Cases set up catalogue and stock records first, because the sale draws on both: the
 * catalogue fills detail columns and decides how stock is counted, while stock loses what was
 * sold. The later cases cover the year tables, the settling of the sale number and the undoing of
 * a sale that fails part-way.
 */
#include <QtTest>

#include "sales/checkout.h"
#include "sales_fixture_helper.h"
#include "store/document_numbers.h"

using namespace sales;

namespace {

// Must agree with the fixture's year and with the number in MakeSale, which starts with this date
// and hour (2019010509). With another hour or day StoreSale would settle on a different number,
// and the tests that expect 20190105090001 would fail.
const QDateTime SaleTime(QDate(2019, 1, 5), QTime(9, 40, 7));

// Quantity and amount belong to the header and are given apart from the lines. StoreSale stores
// them as handed over, so a test that doesn't look at the header can leave both at 1.
Sale MakeSale(QList<SoldLine> lines, const QString &quantity = "1", const QString &amount = "1") {
  return Sale{"20190105090001", quantity, amount, SaleTime, lines};
}

// Leaves the third and fourth fields, unit and specification, empty. Tests that need them build a
// SoldLine directly.
SoldLine Line(const QString &barcode, const QString &name, const QString &price,
              const QString &quantity, const QString &subtotal) {
  return {barcode, name, "", "", price, quantity, subtotal};
}

}  // namespace

class CheckoutTest : public QObject {
  Q_OBJECT
 private slots:
  void twoLineSaleWritesHeaderAndDetails() {
    SalesFixture f;
    // B alone has a catalogue record. Its unit 箱 must replace the 个 on the sold line, while A,
    // without a record, loses its 瓶 and gets a blank unit. The specification comes from the sold
    // line in both cases.
    f.AddGoods({{"商品类别", "饮料"}, {"品牌商标", "乐"}, {"商品条码", "B"}, {"商品名称", "乙"},
                {"单位", "箱"}, {"重要指标", "含糖"}, {"指标", "低"}});
    const QList<SoldLine> lines = {{"B", "乙", "个", "大", "10", "1", "10"},
                                   {"A", "甲", "瓶", "500ml", "2.50", "3", "7.5"}};
    // The header figures match the lines: 1 + 3 = 4 pieces and 10 + 7.5 = 17.5. The price 2.50 is
    // expected back as 2.5, since amounts are stored in their shortest form.
    QCOMPARE(StoreSale(f.Db(), MakeSale(lines, "4", "17.5")), QString());
    QCOMPARE(f.All("2019出库单"),
             store::Rows({{"20190105090001", "4", "17.5", "2019年1月5日9时40分7秒", "", "真", "2",
                           "", "", "", ""}}));
    // The newest line first; catalogue columns from the goods information, the unit too.
    QCOMPARE(f.All("2019出库详单"),
             store::Rows({{"20190105090001", "饮料", "乐", "B", "乙", "箱", "大", "含糖", "低", "10",
                           "1", "10", "", ""},
                          {"20190105090001", "", "", "A", "甲", "", "500ml", "", "", "2.5", "3",
                           "7.5", "", ""}}));
  }

  void priceAndTotalStoredExactly_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("storedPrice");
    QTest::addColumn<QString>("storedSubtotal");
    // The single-precision value nearest to 1234.56 is about 1234.56006, so a detour through float
    // would show up in this row.
    QTest::newRow("1234.56") << "1234.56" << "1234.56" << "1234.56" << "1234.56";
    // What an older version wrote through single precision, copied back in, is the price meant.
    QTest::newRow("old noise") << "199.99001" << "399.98002" << "199.99" << "399.98";
    // Text that is no number is stored as 0; the sale is not refused for it.
    QTest::newRow("letters") << "abc" << "0" << "0" << "0";
    QTest::newRow("plain") << "2.5" << "5" << "2.5" << "5";
  }
  void priceAndTotalStoredExactly() {
    QFETCH(QString, price);
    QFETCH(QString, subtotal);
    QFETCH(QString, storedPrice);
    QFETCH(QString, storedSubtotal);
    SalesFixture f;
    QCOMPARE(StoreSale(f.Db(), MakeSale({Line("A", "甲", price, "1", subtotal)})), QString());
    QCOMPARE(f.Column("2019出库详单", "单价"), QStringList({storedPrice}));
    QCOMPARE(f.Column("2019出库详单", "单项合计"), QStringList({storedSubtotal}));
  }

  void ordinaryGoodsLeaveStock_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("purchasePrice");
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("unitsLeft");
    QTest::addColumn<QString>("subtotalLeft");
    // Stock left is the old count less the whole part of the quantity, and the subtotal is what is
    // left times the purchase price: 10 - 3 = 7, and 7 × 1.25 = 8.75.
    QTest::newRow("exact price") << "10" << "1.25" << "3" << "7" << "8.75";
    QTest::newRow("price of two decimals") << "10" << "1.2" << "3" << "7" << "8.4";
    // 2.7 takes 2 units, leaving 8, and 8 × 1.25 = 10.
    QTest::newRow("typed fraction takes the whole part") << "10" << "1.25" << "2.7" << "8" << "10";
    // Selling more than is in stock is allowed and leaves a negative count: 1 - 3 = -2, worth -2 ×
    // 2 = -4.
    QTest::newRow("below zero") << "1" << "2" << "3" << "-2" << "-4";
    QTest::newRow("quantity in letters takes nothing") << "5" << "2" << "abc" << "5" << "10";
    // The quantity is held to 2147483647 before it is taken off: 10 - 2147483647 = -2147483637.
    QTest::newRow("huge quantity keeps to the integer range")
        << "10" << "1" << "99999999999999999999" << "-2147483637" << "-2147483637";
    // Taking off a huge negative quantity adds to the stock, and 10 more than the limit would
    // overflow, so the result itself is held at 2147483647.
    QTest::newRow("huge negative quantity does not wrap round")
        << "10" << "1" << "-99999999999999999999" << "2147483647" << "2147483647";
  }
  void ordinaryGoodsLeaveStock() {
    QFETCH(QString, units);
    QFETCH(QString, purchasePrice);
    QFETCH(QString, sold);
    QFETCH(QString, unitsLeft);
    QFETCH(QString, subtotalLeft);
    SalesFixture f;
    f.AddGoods({{"商品条码", "A"}, {"商品名称", "甲"}});
    // The subtotal column is left out on purpose: the value checked below can then only come from
    // the sale, even in the row where no units are taken.
    f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", purchasePrice}, {"数量", units}});
    QCOMPARE(StoreSale(f.Db(), MakeSale({Line("A", "甲", "2.5", sold, "0")})), QString());
    QCOMPARE(f.Column("库存表", "数量"), QStringList({unitsLeft}));
    QCOMPARE(f.Column("库存表", "小计"), QStringList({subtotalLeft}));
    // The detail keeps the quantity as the cashier typed it.
    QCOMPARE(f.Column("2019出库详单", "数量"), QStringList({sold}));
  }

  void selfBarcodeGoodsCountPieces_data() {
    QTest::addColumn<QString>("piecesPerUnit");
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("unitsLeft");
    QTest::addColumn<QString>("loose");
    // The loose column counts pieces already sold out of an opened unit, starting at 10. Each time
    // the count reaches the pieces per unit, one unit leaves stock: 10 + 3 = 13 gives one unit of
    // 12 and 1 over, so 5 units become 4.
    QTest::newRow("opens a unit") << "12" << "3" << "4" << "1";
    QTest::newRow("stays loose") << "12" << "1" << "5" << "11";
    // 10 + 27 = 37 is three units of 12 and 1 over, so 5 - 3 = 2 units are left.
    QTest::newRow("several units") << "12" << "27" << "2" << "1";
    // 10 + 2 = 12 fills the unit exactly, so the count goes back to 0 and does not stay at 12.
    QTest::newRow("exactly one unit") << "12" << "2" << "4" << "0";
    // Without a unit size there is nothing to divide by: the pieces just add up to 13 and no unit
    // is taken.
    QTest::newRow("no pieces per unit") << "" << "3" << "5" << "13";
  }
  void selfBarcodeGoodsCountPieces() {
    QFETCH(QString, piecesPerUnit);
    QFETCH(QString, sold);
    QFETCH(QString, unitsLeft);
    QFETCH(QString, loose);
    SalesFixture f;
    // The values 自条码 and 自名称 in the catalogue record set these goods apart from ordinary ones,
    // whose quantity is taken off in whole units.
    f.AddGoods({{"商品条码", "S"}, {"商品名称", "散装烟"}, {"拆分数量", piecesPerUnit},
                {"条码", "自条码"}, {"拆分名称", "自名称"}});
    f.AddStock({{"条码", "S"}, {"商品名称", "散装烟"}, {"进价", "100"}, {"数量", "5"},
                {"小计", "500"}, {"自拆分", "10"}});
    QCOMPARE(StoreSale(f.Db(), MakeSale({Line("S", "散装烟", "10", sold, "30")})), QString());
    QCOMPARE(f.Column("库存表", "数量"), QStringList({unitsLeft}));
    QCOMPARE(f.Column("库存表", "自拆分"), QStringList({loose}));
    // Unlike with ordinary goods, the subtotal keeps its old value even when a unit leaves stock.
    QCOMPARE(f.Column("库存表", "小计"), QStringList({"500"}));
    // Pieces are recorded as such in the detail.
    QCOMPARE(f.Column("2019出库详单", "数量"), QStringList({""}));
    QCOMPARE(f.Column("2019出库详单", "自拆分"), QStringList({sold}));
  }

  void stockIsFoundByBarcodeAndName() {
    SalesFixture f;
    f.AddStock({{"条码", "A"}, {"商品名称", "甲大"}, {"进价", "1"}, {"数量", "10"}});
    f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "1"}, {"数量", "10"}});
    f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "1"}, {"数量", "10"}});
    // The first record shares the barcode but not the name, and the third matches on both just as
    // the second does. One record may change, the first full match in table order: 10 - 4 = 6.
    QCOMPARE(StoreSale(f.Db(), MakeSale({Line("A", "甲", "1", "4", "4")})), QString());
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"10", "6", "10"}));
  }

  void goodsWithoutRecordsStillSell() {
    SalesFixture f;
    // No catalogue record for A and no stock record for B: both details are written.
    f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "1"}, {"数量", "10"}});
    f.AddGoods({{"商品条码", "B"}, {"商品名称", "乙"}, {"商品类别", "杂货"}});
    QCOMPARE(StoreSale(f.Db(), MakeSale({Line("B", "乙", "2", "1", "2"),
                                         Line("A", "甲", "1", "3", "3")})),
             QString());
    QCOMPARE(f.Column("2019出库详单", "条码"), QStringList({"B", "A"}));
    QCOMPARE(f.Column("2019出库详单", "商品类别"), QStringList({"杂货", ""}));
    QCOMPARE(f.Column("2019出库详单", "数量"), QStringList({"1", "3"}));
    // A single value also shows that selling B did not create a stock record for it.
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"7"}));
  }

  void longValuesAreStoredWhole() {
    SalesFixture f;
    // The values are longer than single precision can hold (about seven digits) and longer than a
    // narrow text column might allow, so any rounding or cutting shows in the comparisons.
    const SoldLine line{"A1234567890123456789012", QString(60, QChar(u'名')), "", "", "12345678901",
                        "123456789", "1234567890123"};
    QCOMPARE(StoreSale(f.Db(), MakeSale({line}, "1000", "12345678901")), QString());
    QCOMPARE(f.Column("2019出库单", "品类数"), QStringList({"1000"}));
    QCOMPARE(f.Column("2019出库单", "总金额"), QStringList({"12345678901"}));
    QCOMPARE(f.Column("2019出库详单", "条码"), QStringList({line.barcode}));
    QCOMPARE(f.Column("2019出库详单", "商品名称"), QStringList({line.name}));
    QCOMPARE(f.Column("2019出库详单", "数量"), QStringList({"123456789"}));
  }

  void firstSaleOfANewYearCreatesItsTables() {
    SalesFixture f;
    Sale sale = MakeSale({Line("A", "甲", "1", "1", "1")});
    // The fixture has made the tables for 2019, so StoreSale has to create those of 2020 before it
    // can write. The seconds are zero here, and the expected time text leaves them out.
    sale.time = QDateTime(QDate(2020, 1, 1), QTime(0, 5));
    QCOMPARE(StoreSale(f.Db(), sale), QString());
    QCOMPARE(f.Column("2020出库单", "录入时间"), QStringList({"2020年1月1日0时5分"}));
    QCOMPARE(f.Column("2020出库详单", "条码"), QStringList({"A"}));
    QCOMPARE(f.Db().RecordCount("2019出库单"), 0);
  }

  // An amount that reads as infinity in single precision is not written at all.
  void amountBeyondSinglePrecisionIsRefused_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("total");
    // The largest single-precision value is about 3.4e38. So 1e39 is too big, while in the next
    // row the price 3e38 still fits and the subtotal 3e39 alone causes the refusal.
    QTest::newRow("price") << "1e39" << "1" << "1";
    QTest::newRow("subtotal") << "3e38" << "3e39" << "1";
    QTest::newRow("printed infinity") << "1" << "inf" << "1";
    QTest::newRow("total") << "1" << "1" << "-inf";
  }
  void amountBeyondSinglePrecisionIsRefused() {
    QFETCH(QString, price);
    QFETCH(QString, subtotal);
    QFETCH(QString, total);
    SalesFixture f;
    f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "1"}, {"数量", "10"}});
    Sale sale = MakeSale({Line("A", "甲", price, "1", subtotal)});
    sale.totalAmount = total;
    // The refusal has its own fixed text, compared exactly, and must leave stock at 10 as well as
    // both sales tables empty.
    QCOMPARE(StoreSale(f.Db(), sale), SaleAmountOutOfRange);
    QCOMPARE(f.Db().RecordCount("2019出库单"), 0);
    QCOMPARE(f.Db().RecordCount("2019出库详单"), 0);
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"10"}));
  }

  // The number shown on the panel may have been made in an earlier hour, day or year than
  // the checkout; the sale is stored under a number of its own moment, in the tables of the
  // number's year.
  void saleNumberIsSettledForTheMomentOfWriting_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("storedBefore");
    QTest::addColumn<QString>("stored");
    // A number is the date, the hour and a four-digit serial. Three stored sales make the next
    // serial 0004, which is what the panel showed, so the number stays.
    QTest::newRow("shown number still current")
        << "20190105090004" << SaleTime << 3 << "20190105090004";
    // Both parts change here: the prefix becomes 2019010100 and the serial restarts at 0001, as
    // the new year's table is still empty.
    QTest::newRow("shown before midnight on 31 December")
        << "20181231230007" << QDateTime(QDate(2019, 1, 1), QTime(0, 0, 5)) << 0
        << "20190101000001";
    QTest::newRow("shown in the hour before")
        << "20190105080003" << QDateTime(QDate(2019, 1, 5), QTime(9, 0, 10)) << 2
        << "20190105090003";
    QTest::newRow("shown the day before at the same hour")
        << "20190104090002" << SaleTime << 1 << "20190105090002";
  }
  void saleNumberIsSettledForTheMomentOfWriting() {
    QFETCH(QString, shown);
    QFETCH(QDateTime, time);
    QFETCH(int, storedBefore);
    QFETCH(QString, stored);
    SalesFixture f;
    for (int i = 1; i <= storedBefore; ++i) {
      // These earlier records carry the date of 4 January, yet the expected serials still count
      // them: two of them lead to 0003 on 5 January.
      sales_fixture::Insert(f.Db(), "2019出库单", {{"自动单号", QStringLiteral("201901040%1").arg(i)}});
    }
    Sale sale = MakeSale({Line("A", "甲", "1", "1", "1")});
    sale.number = shown;
    sale.time = time;
    QString number;
    QCOMPARE(StoreSale(f.Db(), sale, &number), QString());
    QCOMPARE(number, stored);
    // The document query opens the table of the number's year and finds the sale there.
    const QString header = store::YearTableOfNumber(number, store::SalesSuffix);
    QCOMPARE(header, QStringLiteral("2019出库单"));
    // Skips the records put in above, so that what remains must be exactly the one new sale.
    QCOMPARE(f.Column(header, "自动单号").mid(storedBefore), QStringList({stored}));
    QCOMPARE(f.Column("2019出库详单", "单号"), QStringList({stored}));
    QCOMPARE(f.Db().RecordCount("2018出库单"), 0);
    // The cashier is told the number only if it differs from the one shown on the panel.
    QCOMPARE(CheckoutDoneText(shown, number),
             shown == stored ? QStringLiteral("提示：结账操作成功！")
                             : "提示：结账操作成功！本单单号已按结账时间改为" + stored + "。");
  }

  // A failure at any step leaves no trace of the sale.
  void failedWriteStoresNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("condition");
    QTest::newRow("header") << "2019出库单" << "INSERT" << "";
    // C comes before B on the sale, so the header and one detail have gone in when this write
    // fails. That gives the rollback something to undo.
    QTest::newRow("second detail") << "2019出库详单" << "INSERT" << "NEW.\"条码\" = 'B'";
    QTest::newRow("last stock change") << "库存表" << "UPDATE" << "OLD.\"条码\" = 'A'";
  }
  void failedWriteStoresNothing() {
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, condition);
    SalesFixture f;
    f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "1"}, {"数量", "10"}});
    f.AddStock({{"条码", "B"}, {"商品名称", "乙"}, {"进价", "1"}, {"数量", "10"}});
    // Makes the chosen write fail with this message, which must then turn up in the text StoreSale
    // returns.
    FailWrites(f.Db(), table, event, "磁盘已满", condition);
    const QString error = StoreSale(
        f.Db(), MakeSale({Line("C", "丙", "1", "1", "1"), Line("B", "乙", "1", "1", "1"),
                          Line("A", "甲", "1", "1", "1")}));
    QVERIFY2(error.contains("磁盘已满"), qPrintable(error));
    QCOMPARE(f.Db().RecordCount("2019出库单"), 0);
    QCOMPARE(f.Db().RecordCount("2019出库详单"), 0);
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"10", "10"}));
  }
};

QTEST_GUILESS_MAIN(CheckoutTest)
#include "tst_checkout.moc"
