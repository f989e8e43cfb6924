/*
 * Looks goods up in three ways: by barcode alone, by barcode and name after a pick, and by part of
 * a name. The first two ask the stock before the catalogue and report which of them answered,
 * while the quick search reads just the catalogue. Each test fills a fresh fixture, and the order
 * in which records are added matters because the first match wins and search hits come in table
 * order.
 */
#include <QtTest>

#include "purchase_fixture_helper.h"
#include "purchasing/barcode_lookup.h"
#include "purchasing/quick_search.h"

using namespace purchasing;

class PurchaseLookupTest : public QObject {
  Q_OBJECT
 private slots:
  void barcodeLookup_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("found");  // name, purchase, retail, wholesale
    QTest::newRow("first stock record wins")
        << "690" << int(FoundGoods::InStock) << QStringList{"牛奶", "3", "5", "4"};
    // 691 is in both places under different names; the stock's name and prices are returned.
    QTest::newRow("stock before catalogue")
        << "691" << int(FoundGoods::InStock) << QStringList{"酸奶", "2", "3", ""};
    QTest::newRow("catalogue gives the name only")
        << "692" << int(FoundGoods::InCatalogue) << QStringList{"豆奶", "", "", ""};
    // A catalogue record with an empty name has nothing to offer and is treated as if the barcode
    // were unknown.
    QTest::newRow("catalogue record without a name")
        << "693" << int(FoundGoods::NotFound) << QStringList{"", "", "", ""};
    QTest::newRow("unknown") << "694" << int(FoundGoods::NotFound) << QStringList{"", "", "", ""};
    // The stock holds ABC, so a lookup that ignored case would find it.
    QTest::newRow("case matters") << "abc" << int(FoundGoods::NotFound) << QStringList{"", "", "", ""};
  }
  void barcodeLookup() {
    QFETCH(QString, barcode);
    QFETCH(int, source);
    QFETCH(QStringList, found);
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    f.AddStock("690", "牛奶二", "9", "9", "9", "1");
    f.AddStock("691", "酸奶", "2", "3", "", "1");
    f.AddStock("ABC", "大写", "2", "3", "", "1");
    f.AddCatalogue("691", "目录酸奶");
    f.AddCatalogue("692", "豆奶");
    f.AddCatalogue("693", "");
    const FoundGoods goods = BarcodeLookup(*f.db, barcode);
    QCOMPARE(int(goods.source), source);
    QCOMPARE((QStringList{goods.name, goods.purchasePrice, goods.retailPrice, goods.wholesalePrice}), found);
  }

  // The first record for 690 has another name and costs 1; getting 3 proves that the name is
  // compared as well.
  void pickedGoodsMatchBarcodeAndName() {
    PurchaseFixture f;
    f.AddStock("690", "别名", "1", "2", "", "1");
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    f.AddCatalogue("695", "豆奶");
    FoundGoods goods = LookUpPickedGoods(*f.db, "690", "牛奶");
    QCOMPARE(int(goods.source), int(FoundGoods::InStock));
    QCOMPARE(goods.purchasePrice, QStringLiteral("3"));
    goods = LookUpPickedGoods(*f.db, "695", "豆奶");
    QCOMPARE(int(goods.source), int(FoundGoods::InCatalogue));
    QCOMPARE(goods.barcode, QStringLiteral("695"));
    QCOMPARE(goods.purchasePrice, QString());
    // The barcode exists in the catalogue under another name, which is not enough for a match.
    QCOMPARE(int(LookUpPickedGoods(*f.db, "695", "牛奶").source), int(FoundGoods::NotFound));
  }

  void quickSearchListsCatalogueNamesInTableOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // A hit reads barcode, name and specification with two blanks between them, so goods without a
    // specification end in two blanks. The order 3, 1, 4 is that of adding, not of the barcodes.
    QTest::newRow("one character") << "奶" << QStringList{"3  纯牛奶  1L", "1  奶粉  400g", "4  酸奶  "};
    QTest::newRow("case-sensitive") << "milk" << QStringList{"6  milk tea  "};
    QTest::newRow("percent sign is plain text") << "100%" << QStringList{"7  100%果汁  "};
    // As an SQL LIKE wildcard the underscore would match every name that has a character; as plain
    // text it matches none here.
    QTest::newRow("underscore is plain text") << "_" << QStringList{};
    QTest::newRow("nothing matches") << "咖啡" << QStringList{};
  }
  void quickSearchListsCatalogueNamesInTableOrder() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    PurchaseFixture f;
    f.AddStock("9", "库存里的奶", "1", "2", "", "1");  // the stock is not searched
    f.AddCatalogue("3", "纯牛奶", "", "", "", "1L");
    f.AddCatalogue("1", "奶粉", "", "", "", "400g");
    f.AddCatalogue("2", "面包");
    f.AddCatalogue("4", "酸奶");
    f.AddCatalogue("5", "MILK");
    f.AddCatalogue("6", "milk tea");
    f.AddCatalogue("7", "100%果汁");
    QStringList found;
    const QuickSearchResult result = QuickSearch(*f.db, text);
    for (const QuickSearchHit &hit : result.hits) found.append(hit.Line());
    QCOMPARE(found, lines);
    QVERIFY(!result.more);
  }

  // With a limit of 3: the hits stop at the limit and say whether more goods match.
  void quickSearchStopsAtItsLimitAndSaysSo_data() {
    QTest::addColumn<int>("matching");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("more");
    QTest::newRow("below the limit") << 2 << 2 << false;
    QTest::newRow("exactly the limit") << 3 << 3 << false;
    // The fourth match is not listed but sets the flag. With exactly three matches the flag stays
    // false, so reaching the limit is not enough to set it.
    QTest::newRow("one past the limit") << 4 << 3 << true;
    QTest::newRow("far past the limit") << 9 << 3 << true;
  }
  void quickSearchStopsAtItsLimitAndSaysSo() {
    QFETCH(int, matching);
    QFETCH(int, listed);
    QFETCH(bool, more);
    PurchaseFixture f;
    for (int i = 0; i < matching; ++i) {
      f.AddCatalogue(QString::number(i), QStringLiteral("奶%1").arg(i));
      // Goods that do not match lie between those that do, so a limit counted over records read
      // instead of matches would list too few.
      f.AddCatalogue(QStringLiteral("x%1").arg(i), QStringLiteral("面包%1").arg(i));
    }
    const QuickSearchResult result = QuickSearch(*f.db, "奶", 3);
    QCOMPARE(result.hits.size(), listed);
    // Barcodes count from 0, so three listed hits end with 2: the first matches are kept and the
    // later ones dropped.
    QCOMPARE(result.hits.last().barcode, QString::number(listed - 1));
    QCOMPARE(result.more, more);
  }
};

QTEST_GUILESS_MAIN(PurchaseLookupTest)
#include "tst_purchase_lookup.moc"
