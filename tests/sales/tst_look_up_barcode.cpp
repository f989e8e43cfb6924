#include <QtTest>
#include <memory>

#include "sales/look_up_barcode.h"
#include "sales/sale_line_text.h"
#include "sales/search_by_name.h"
#include "sales/split_on_demand.h"
#include "sales_fixture_helper.h"
#include "store/separators.h"

using namespace sales;

namespace {

// Records every pricing request and answers with a fixed price, or cancels.
struct Cashier {
  std::optional<QString> answer;
  QList<StockRecord> asked;
  PriceAsker Asker() {
    return [this](const StockRecord &record) {
      asked.append(record);
      return answer;
    };
  }
};

QString Member(const QString &barcode, const QString &name, const QString &price,
               const QString &unit = {}, const QString &packing = {}) {
  return SaleLineText({barcode, name, unit, packing, price});
}

// A case P1 of ten bottles C1 on the shelf, five cases at 24, no bottle yet.
void ShelveCaseOfTen(SalesFixture &f) {
  f.AddGoods({{"商品条码", "P1"}, {"拆分数量", "10"}, {"条码", "C1"}});
  f.AddGoods({{"商品条码", "C1"}, {"商品名称", "单瓶"}});
  f.AddStock({{"条码", "P1"}, {"进价", "24"}, {"数量", "5"}, {"小计", "120"}});
}

// A second connection to the same shop: another till.
std::unique_ptr<store::Database> OtherTill(SalesFixture &f) {
  QString error;
  std::unique_ptr<store::Database> till = store::Database::OpenLocation(f.Db().Path(), &error);
  if (!till) qWarning("other till: %s", qPrintable(error));
  return till;
}

}  // namespace

class LookUpBarcodeTest : public QObject {
  Q_OBJECT
 private slots:
  void pricedGoodsComeInTableOrder() {
    SalesFixture f;
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"规格型号", "500ml"}, {"售价", "3.5"}});
    f.AddStock({{"条码", "111"}, {"商品名称", "雪碧"}, {"售价", "3"}});
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐大"}, {"售价", "4"}});
    Cashier cashier;
    const QString rs = store::RecordSeparator;
    QCOMPARE(LookUpBarcode(f.Db(), "690", cashier.Asker()),
             Member("690", "可乐", "3.5", "瓶", "500ml") + rs + Member("690", "可乐大", "4") + rs);
    QCOMPARE(LookUpBarcode(f.Db(), "111", cashier.Asker()), Member("111", "雪碧", "3") + rs);
    QVERIFY(cashier.asked.isEmpty());
  }

  void matchingIsExact_data() {
    QTest::addColumn<QString>("barcode");
    QTest::newRow("prefix") << "69";
    QTest::newRow("trailing blank") << "690 ";
    QTest::newRow("other case") << "ABC";
    QTest::newRow("full-width digits") << "６９０";
  }
  void matchingIsExact() {
    QFETCH(QString, barcode);
    SalesFixture f;
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3.5"}});
    f.AddStock({{"条码", "abc"}, {"商品名称", "小写"}, {"售价", "1"}});
    Cashier cashier;
    QCOMPARE(LookUpBarcode(f.Db(), barcode, cashier.Asker()), QString());
  }

  void unpricedGoodsArePricedAndSoldAlone() {
    SalesFixture f;
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3.5"}});
    const qint64 unpriced =
        f.AddStock({{"条码", "690"}, {"商品名称", "新可乐"}, {"单位", "瓶"}, {"进价", "2.40"}});
    f.AddStock({{"条码", "690"}, {"商品名称", "后面的"}});
    Cashier cashier{QStringLiteral("3")};
    // Returned alone, without the record separator, and the priced goods before it dropped.
    QCOMPARE(LookUpBarcode(f.Db(), "690", cashier.Asker()), Member("690", "新可乐", "3", "瓶"));
    QCOMPARE(cashier.asked.size(), 1);
    QCOMPARE(cashier.asked[0].rowid, unpriced);
    QCOMPARE(cashier.asked[0].purchasePrice, QStringLiteral("2.40"));
    QCOMPARE(f.Column("库存表", "售价"), QStringList({"3.5", "3", ""}));
  }

  void cancelledPricingFindsNothingAndSavesNothing() {
    SalesFixture f;
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2"}});
    Cashier cashier;
    QCOMPARE(LookUpBarcode(f.Db(), "690", cashier.Asker()), QString());
    QCOMPARE(f.Column("库存表", "售价"), QStringList({""}));
    // The next scan asks again.
    LookUpBarcode(f.Db(), "690", cashier.Asker());
    QCOMPARE(cashier.asked.size(), 2);
  }

  void systemPrice_data() {
    QTest::addColumn<QString>("purchasePrice");
    QTest::addColumn<double>("price");
    QTest::newRow("2.40 gives 3") << "2.40" << 3.0;
    QTest::newRow("10 gives 13") << "10" << 13.0;
    QTest::newRow("0.40 gives 0") << "0.40" << 0.0;
    QTest::newRow("2.5 rounds up to 3 then 4") << "2.5" << 4.0;
    QTest::newRow("no purchase price") << "" << 0.0;
  }
  void systemPrice() {
    QFETCH(QString, purchasePrice);
    QFETCH(double, price);
    QCOMPARE(SystemPrice(purchasePrice), price);
  }

  void childBarcodeOpensOneParentUnit() {
    SalesFixture f;
    f.AddGoods({{"商品类别", "饮料"}, {"品牌商标", "乐"}, {"商品条码", "P1"}, {"商品名称", "可乐整箱"},
                {"拆分数量", "10"}, {"条码", "C1"}, {"拆分名称", "可乐单瓶"}});
    f.AddGoods({{"商品类别", "饮料"}, {"品牌商标", "乐"}, {"商品条码", "C1"}, {"商品名称", "可乐单瓶"},
                {"单位", "瓶"}, {"规格型号", "500ml"}});
    f.AddStock({{"条码", "P1"}, {"商品名称", "可乐整箱"}, {"进价", "24"}, {"售价", "36"},
                {"数量", "5"}, {"小计", "120"}});
    Cashier cashier{QStringLiteral("3.5")};
    QCOMPARE(LookUpBarcode(f.Db(), "C1", cashier.Asker()),
             Member("C1", "可乐单瓶", "3.5", "瓶", "500ml"));
    // The system price is offered from the child's shared-out purchase price.
    QCOMPARE(cashier.asked.size(), 1);
    QCOMPARE(cashier.asked[0].purchasePrice, QStringLiteral("2.4"));
    const store::Rows stock = f.All("库存表");
    QCOMPARE(stock.size(), 2);
    const QStringList parent = stock[0];
    QCOMPARE(parent[12], QStringLiteral("4"));   // 数量
    QCOMPARE(parent[13], QStringLiteral("96"));  // 小计
    QCOMPARE(stock[1], QStringList({"饮料", "乐", "C1", "", "可乐单瓶", "瓶", "500ml", "", "",
                                    "2.4", "3.5", "", "10", "24", "", ""}));
    // The child is in stock now: the next scan sells it and leaves the parent alone.
    QCOMPARE(LookUpBarcode(f.Db(), "C1", cashier.Asker()),
             Member("C1", "可乐单瓶", "3.5", "瓶", "500ml") + store::RecordSeparator);
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"4", "10"}));
    QCOMPARE(cashier.asked.size(), 1);
  }

  void childPriceSharesTheParentPriceOut() {
    SalesFixture f;
    f.AddGoods({{"商品条码", "P1"}, {"拆分数量", "12"}, {"条码", "C1"}});
    f.AddGoods({{"商品条码", "C1"}, {"商品名称", "单支"}});
    f.AddStock({{"条码", "P1"}, {"进价", "1.2"}, {"数量", "8"}});
    Cashier cashier{QStringLiteral("1")};
    QVERIFY(SplitOnDemand(f.Db(), "C1", cashier.Asker()));
    // 1.2 ÷ 12 rounds to 0.1; twelve of them are 1.2; the parent keeps 7 × single-precision 1.2.
    QCOMPARE(f.Column("库存表", "进价"), QStringList({"1.2", "0.1"}));
    QCOMPARE(f.Column("库存表", "小计"), QStringList({"8.4", "1.2"}));
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"7", "12"}));
  }

  // Every way the opening cannot or must not happen leaves the stock as it was.
  void splitThatCannotHappenChangesNothing_data() {
    QTest::addColumn<bool>("parentInStock");
    QTest::addColumn<bool>("childInCatalogue");
    QTest::addColumn<QString>("splitQuantity");
    QTest::addColumn<bool>("priced");
    QTest::addColumn<int>("timesAsked");
    QTest::newRow("price cancelled") << true << true << "10" << false << 1;
    QTest::newRow("parent not in stock") << false << true << "10" << true << 0;
    QTest::newRow("child without catalogue record") << true << false << "10" << true << 0;
    QTest::newRow("no split quantity") << true << true << "" << true << 0;
  }
  void splitThatCannotHappenChangesNothing() {
    QFETCH(bool, parentInStock);
    QFETCH(bool, childInCatalogue);
    QFETCH(QString, splitQuantity);
    QFETCH(bool, priced);
    QFETCH(int, timesAsked);
    SalesFixture f;
    f.AddGoods({{"商品条码", "P1"}, {"拆分数量", splitQuantity}, {"条码", "C1"}});
    if (childInCatalogue) f.AddGoods({{"商品条码", "C1"}, {"商品名称", "单瓶"}});
    f.AddStock({{"条码", parentInStock ? "P1" : "P2"}, {"进价", "24"}, {"数量", "5"}, {"小计", "120"}});
    const store::Rows before = f.All("库存表");
    Cashier cashier;
    if (priced) cashier.answer = QStringLiteral("3");
    QCOMPARE(LookUpBarcode(f.Db(), "C1", cashier.Asker()), QString());
    QCOMPARE(f.All("库存表"), before);
    QCOMPARE(cashier.asked.size(), timesAsked);
  }

  void failedSplitWriteLeavesTheParentWhole() {
    SalesFixture f;
    ShelveCaseOfTen(f);
    FailWrites(f.Db(), "库存表", "INSERT", "磁盘已满");
    const store::Rows before = f.All("库存表");
    Cashier cashier{QStringLiteral("3")};
    QVERIFY_THROWS_EXCEPTION(store::DbError, SplitOnDemand(f.Db(), "C1", cashier.Asker()));
    QCOMPARE(f.All("库存表"), before);
  }

  // Two tills scan the same child while neither has it in stock: the second till's price
  // dialog is still up when the first opens the case. The case is opened once: one child
  // record, the parent down by one unit, and the second till sells from the first's record.
  void twoTillsOpeningTheSameCaseOpenItOnce() {
    SalesFixture f;
    ShelveCaseOfTen(f);
    std::unique_ptr<store::Database> otherTill = OtherTill(f);
    QVERIFY(otherTill);
    Cashier other{QStringLiteral("3")};
    QString otherLine;
    const PriceAsker slowCashier = [&](const StockRecord &) -> std::optional<ScanPrice> {
      // While this cashier types the price, the other till scans the same child and opens
      // the case.
      otherLine = LookUpBarcode(*otherTill, "C1", other.Asker());
      return ScanPrice(QStringLiteral("3.2"));
    };
    const QString line = LookUpBarcode(f.Db(), "C1", slowCashier);
    QCOMPARE(otherLine, Member("C1", "单瓶", "3"));
    QCOMPARE(line, Member("C1", "单瓶", "3"));
    QCOMPARE(f.Column("库存表", "条码"), QStringList({"P1", "C1"}));
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"4", "10"}));
  }

  // Another till changed the parent's stock while the price was asked: the unit opened comes
  // off the stock as it is then, and the other till's change is not undone.
  void parentChangedElsewhereDuringThePriceIsReadAgain() {
    SalesFixture f;
    ShelveCaseOfTen(f);
    std::unique_ptr<store::Database> otherTill = OtherTill(f);
    QVERIFY(otherTill);
    const PriceAsker slowCashier = [&](const StockRecord &) -> std::optional<ScanPrice> {
      otherTill->Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '2' WHERE \"条码\" = 'P1'"));
      return ScanPrice(QStringLiteral("3.2"));
    };
    QVERIFY(SplitOnDemand(f.Db(), "C1", slowCashier));
    // The unit comes off what the database holds now (2), not what was read before (5).
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"1", "10"}));
  }

  void searchByName_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("substring in table order")
        << "可乐" << QStringList{"690  可口可乐  500ml", "692  百事可乐  "};
    QTest::newRow("case-sensitive") << "cola" << QStringList{"700  cola  罐"};
    QTest::newRow("found nowhere") << "咖啡" << QStringList();
  }
  void searchByName() {
    QFETCH(QString, part);
    QFETCH(QStringList, entries);
    SalesFixture f;
    f.AddStock({{"条码", "690"}, {"商品名称", "可口可乐"}, {"规格型号", "500ml"}});
    f.AddStock({{"条码", "691"}, {"商品名称", "雪碧"}, {"规格型号", "330ml"}});
    f.AddStock({{"条码", "692"}, {"商品名称", "百事可乐"}});
    f.AddStock({{"条码", "700"}, {"商品名称", "cola"}, {"规格型号", "罐"}});
    f.AddStock({{"条码", "701"}, {"商品名称", "COLA"}});
    QCOMPARE(SearchByName(f.Db(), part), entries);
  }

  void barcodeOfEntryEndsAtTheFirstGap() {
    QCOMPARE(BarcodeOfEntry("690  可口可乐  500ml"), QStringLiteral("690"));
    QCOMPARE(BarcodeOfEntry("6 9  名  "), QStringLiteral("6 9"));
    QCOMPARE(BarcodeOfEntry("  无条码  "), QString());
  }
};

QTEST_GUILESS_MAIN(LookUpBarcodeTest)
#include "tst_look_up_barcode.moc"
