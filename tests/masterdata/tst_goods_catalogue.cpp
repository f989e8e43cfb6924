/*
 * Checks the rules for goods forms and for saving them to the catalogue 商品基本信息 and the stock table
 * 库存表. CheckGoodsTexts judges the fourteen texts alone, and SaveGoodsRecords then adds a record
 * when it gets no identity, or rewrites the records matching the identity it is given. An empty
 * string returned by either means success. The saving tests fill a temporary database, save once
 * and compare whole rows, so a change to a neighbouring record or column shows up too.
 */
#include <QtTest>

#include "masterdata/goods_catalogue.h"
#include "masterdata_helper.h"

using namespace masterdata;

namespace {

const QString Catalogue = QStringLiteral("商品基本信息");
const QString Stock = QStringLiteral("库存表");

// Fourteen form texts of a goods item.
QStringList Goods(const QString &barcode, const QString &name, const QString &unit = "瓶",
                  const QString &packingSize = "500ml") {
  // The order is that of the catalogue columns. Barcode, name, unit and packing size sit at
  // indexes 2 to 5, and the two parameters at 10 and 11.
  return {"饮料", "可乐牌", barcode, name, unit, packingSize, "某饮料厂", "杭州", "12个月",
          "冷藏", "糖分", "10g", "水", "0571-2"};
}

// A stock record: category, brand, barcode, code, name, unit, packing size, main
// parameter, parameter, purchase, selling and wholesale price, quantity, subtotal.
QStringList StockRecord(const QString &barcode, const QString &name, const QString &unit = "瓶",
                        const QString &packingSize = "500ml") {
  // The code at index 3 has no counterpart in the form, so name, unit and packing size sit one
  // place later here than in Goods, at 4 to 6.
  return {"饮料", "可乐牌", barcode, "C1", name, unit, packingSize, "糖分", "10g",
          "2.5", "3.5", "3", "24", "60"};
}

}  // namespace

class GoodsCatalogueTest : public QObject {
  Q_OBJECT
 private slots:
  void checksRunInOrder_data() {
    QTest::addColumn<int>("input");  // 1-based input changed from a valid form
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("barcode empty") << 3 << "" << "错误：缺少重要内容。";
    QTest::newRow("name empty") << 4 << "" << "错误：缺少重要内容。";
    // Blanks are not trimmed away: this text counts as filled in, passes the check for missing
    // content and is stopped by the check for blanks.
    QTest::newRow("barcode of blanks only") << 3 << "  " << "错误：条目中不允许存在空格。";
    QTest::newRow("name of blanks only") << 4 << " " << "错误：条目中不允许存在空格。";
    QTest::newRow("blank in the last input") << 14 << "0571 2" << "错误：条目中不允许存在空格。";
    QTest::newRow("blank in the main parameter") << 11 << "含 糖" << "错误：条目中不允许存在空格。";
    // Only the ordinary space is refused; U+3000 passes.
    QTest::newRow("ideographic space is no blank") << 10 << "冷藏\u3000保存" << "";
    QTest::newRow("other inputs may be empty") << 1 << "" << "";
  }
  void checksRunInOrder() {
    QFETCH(int, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QStringList texts = Goods("6901", "可乐");
    // Input 3 changes index 2, the barcode, and leaves the other thirteen texts valid, so a
    // message can come only from the changed one.
    texts[input - 1] = text;
    QCOMPARE(CheckGoodsTexts(texts), message);
  }

  void emptyRequiredInputIsReportedBeforeBlanks() {
    QStringList texts = Goods("", "可乐");
    // The form breaks both rules at once, and the blank stands in an earlier input than the
    // missing barcode. The order of the checks decides the message, not the order of the inputs.
    texts[0] = "饮 料";
    QCOMPARE(CheckGoodsTexts(texts), QStringLiteral("错误：缺少重要内容。"));
  }

  void addWritesFourteenColumnsAndLeavesSplitColumnsEmpty() {
    FreshShopDb shop;
    QVERIFY(!CatalogueHasBarcode(*shop.db, "6901"));
    // A null identity asks for a new record, and the empty list means that no parameter values are
    // to be added.
    QCOMPARE(SaveGoodsRecords(*shop.db, nullptr, Goods("6901", "可乐"), {}), QString());
    QVERIFY(CatalogueHasBarcode(*shop.db, "6901"));
    // The barcode is compared exactly, so a trailing blank makes it a different one.
    QVERIFY(!CatalogueHasBarcode(*shop.db, "6901 "));
    const store::Rows rows = shop.All(Catalogue);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].mid(0, 14), Goods("6901", "可乐"));
    // The table has seventeen columns; the last three are not written by the save and read as
    // empty texts.
    QCOMPARE(rows[0].mid(14), (QStringList{"", "", ""}));
  }

  void addingABarcodeListedTwiceAddsAThirdRecord() {
    FreshShopDb shop;
    shop.Insert(Catalogue, Goods("6901", "可乐"));
    shop.Insert(Catalogue, Goods("6901", "雪碧"));
    QVERIFY(CatalogueHasBarcode(*shop.db, "6901"));
    // The save itself does not refuse a barcode that is already listed. Whether it exists is a
    // separate question, answered by CatalogueHasBarcode.
    QCOMPARE(SaveGoodsRecords(*shop.db, nullptr, Goods("6901", "芬达"), {}), QString());
    const store::Rows rows = shop.All(Catalogue);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2][3], QStringLiteral("芬达"));
  }

  // The records are found through the identity taken with the row, whatever the new texts.
  void modifyRewritesFirstMatchingCatalogueAndStockRecords_data() {
    QTest::addColumn<QStringList>("texts");
    const QStringList same = Goods("6901", "可乐");
    QStringList renamed = Goods("6902", "可口可乐", "罐", "330ml");
    renamed[0] = "碳酸饮料";
    renamed[10] = "热量";
    renamed[11] = "180kJ";
    QTest::newRow("identity unchanged") << same;
    QTest::newRow("barcode, name, unit and packingSize changed") << renamed;
  }
  void modifyRewritesFirstMatchingCatalogueAndStockRecords() {
    QFETCH(QStringList, texts);
    FreshShopDb shop;
    shop.Insert(Catalogue, Goods("6901", "可乐", "罐"));  // another unit: not the goods
    shop.Insert(Catalogue, Goods("6901", "可乐"));
    shop.Insert(Catalogue, Goods("6901", "可乐"));  // a later duplicate stays
    shop.Insert(Stock, StockRecord("6901", "可乐", "瓶", "1L"));
    shop.Insert(Stock, StockRecord("6901", "可乐"));
    shop.Insert(Stock, StockRecord("6901", "可乐"));
    // All four texts must match. The first catalogue row fails on its unit 罐 and the first stock
    // row on its packing size 1L, so the second row is the one rewritten in both tables.
    const GoodsIdentity identity{"6901", "可乐", "瓶", "500ml"};
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, texts, {}), QString());

    const store::Rows catalogue = shop.All(Catalogue);
    QCOMPARE(catalogue[0].mid(0, 14), Goods("6901", "可乐", "罐"));
    QCOMPARE(catalogue[1].mid(0, 14), texts);
    QCOMPARE(catalogue[2].mid(0, 14), Goods("6901", "可乐"));

    const store::Rows stock = shop.All(Stock);
    QCOMPARE(stock.size(), 3);
    QCOMPARE(stock[0].mid(0, 14), StockRecord("6901", "可乐", "瓶", "1L"));
    QStringList expected = StockRecord("6901", "可乐");
    // Descriptive columns from texts 1–6, 11 and 12; code, prices and quantity stay.
    expected[0] = texts[0];
    expected[1] = texts[1];
    expected[2] = texts[2];
    expected[4] = texts[3];
    expected[5] = texts[4];
    expected[6] = texts[5];
    // Form indexes 10 and 11 land in stock columns 7 and 8. In the renamed case these become 热量
    // and 180kJ, while C1, the price 3.5 and the quantity 24 stay as they were.
    expected[7] = texts[10];
    expected[8] = texts[11];
    QCOMPARE(stock[1].mid(0, 14), expected);
    QCOMPARE(stock[2].mid(0, 14), StockRecord("6901", "可乐"));
  }

  void modifyFindsRecordsWithNeverWrittenCells() {
    FreshShopDb shop;
    shop.Insert(Catalogue, {"", "", "6901", "可乐"});  // unit and packing size never written
    shop.Insert(Stock, {"", "", "6901", "", "可乐"});
    // Empty texts in the identity have to match cells that were never written, otherwise such
    // records could not be modified.
    const GoodsIdentity identity{"6901", "可乐", "", ""};
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("6901", "可乐"), {}), QString());
    QCOMPARE(shop.All(Catalogue)[0].mid(0, 14), Goods("6901", "可乐"));
    QCOMPARE(shop.All(Stock)[0][5], QStringLiteral("瓶"));
  }

  void modifyWithoutMatchWritesNothing() {
    FreshShopDb shop;
    shop.Insert(Catalogue, Goods("6901", "可乐"));
    // The barcode is right but the name is not, so nothing matches. The save still returns an
    // empty string, and it does not add the goods as a new record instead.
    const GoodsIdentity identity{"6901", "雪碧", "瓶", "500ml"};
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("7777", "芬达"), {}), QString());
    QCOMPARE(shop.All(Catalogue)[0].mid(0, 14), Goods("6901", "可乐"));
    QVERIFY(shop.All(Stock).isEmpty());
  }

  // A save lands whole: when the stock record cannot be written, the catalogue record and
  // the new parameter values are not written either.
  void failedSaveWritesNothing() {
    FreshShopDb shop;
    shop.Insert(Catalogue, Goods("6901", "可乐"));
    shop.Insert(Stock, StockRecord("6901", "可乐"));
    // The failure is placed on the stock update, so the catalogue change and the parameter value
    // have to be undone with it for the checks below to hold.
    FailWrites(*shop.db, "库存表", "UPDATE", "磁盘已满");
    const GoodsIdentity identity{"6901", "可乐", "瓶", "500ml"};
    const QString error = SaveGoodsRecords(*shop.db, &identity, Goods("6902", "可口可乐"),
                                           {{0, QStringLiteral("新类别")}});
    QVERIFY2(error.contains(QStringLiteral("磁盘已满")), qPrintable(error));
    QCOMPARE(shop.All(Catalogue)[0].mid(0, 14), Goods("6901", "可乐"));
    QVERIFY(shop.All(QStringLiteral("参数表")).isEmpty());
  }

  void saveAddsTheGivenParameterValues() {
    FreshShopDb shop;
    // Each pair is a column index of 参数表 and the value for it.
    QCOMPARE(SaveGoodsRecords(*shop.db, nullptr, Goods("6901", "可乐"),
                              {{0, QStringLiteral("饮料")}, {2, QStringLiteral("瓶")}}),
             QString());
    const store::Rows parameters = shop.All(QStringLiteral("参数表"));
    QCOMPARE(parameters.size(), 1);
    // Both values share one record, because each takes the first free cell of its own column.
    QCOMPARE(parameters[0], (QStringList{"饮料", "", "瓶", "", "", ""}));
  }
};

QTEST_GUILESS_MAIN(GoodsCatalogueTest)
#include "tst_goods_catalogue.moc"
