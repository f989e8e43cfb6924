/*
 * Runs purchase lines through the checks, calculations and totals that apply before a purchase is
 * stored. Lines are built from six typed texts, checked or turned into a row of columns, and then
 * merged, searched, filled from the catalogue or summed. Qt Test runs each private slot as a test,
 * and a slot whose name ends in _data supplies the rows for the slot without that ending. The
 * tests share no state: each builds its own lines, and the catalogue test also makes its own
 * database. Amounts are compared as text, so the expected strings fix the rounding and number
 * format as well as the value.
 */
#include <QtTest>

#include "purchase_fixture_helper.h"
#include "purchasing/add_purchase_line.h"
#include "purchasing/purchase_totals.h"

using namespace purchasing;

class AddPurchaseLineTest : public QObject {
  Q_OBJECT
 private slots:
  // Several rows break two rules at once, and the expected message then shows which check comes
  // first: blanks, then prices, then quantity. An empty required text gives Incomplete with no
  // message, whereas a bad value gives Rejected with one.
  void checksInOrder_data() {
    QTest::addColumn<QStringList>("texts");  // barcode, name, price, retail, wholesale, quantity
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    const int incomplete = LineCheck::Incomplete, rejected = LineCheck::Rejected,
              accepted = LineCheck::Accepted;
    QTest::newRow("complete") << QStringList{"690", "牛奶", "3", "5", "4", "10"} << accepted << "";
    // The wholesale price is the one text of the six that may stay empty.
    QTest::newRow("no wholesale price") << QStringList{"690", "牛奶", "3", "5", "", "10"} << accepted << "";
    QTest::newRow("no quantity") << QStringList{"690", "牛奶", "3", "5", "4", ""} << incomplete << "";
    QTest::newRow("no barcode") << QStringList{"", "牛奶", "3", "5", "4", "1"} << incomplete << "";
    QTest::newRow("no name") << QStringList{"690", "", "3", "5", "4", "1"} << incomplete << "";
    QTest::newRow("no price") << QStringList{"690", "牛奶", "", "5", "4", "1"} << incomplete << "";
    QTest::newRow("no retail price") << QStringList{"690", "牛奶", "3", "", "4", "1"} << incomplete << "";
    QTest::newRow("blank in a name") << QStringList{"690", "鲜 奶", "3", "5", "4", "1"} << rejected << BlankMessage;
    // Price 9 against retail 5 would fail the price check too, but the blank after the 4 is
    // reported first.
    QTest::newRow("blank before the price check")
        << QStringList{"690", "牛奶", "9", "5", "4 ", "1"} << rejected << BlankMessage;
    QTest::newRow("retail equal to price") << QStringList{"690", "牛奶", "5", "5", "", "1"} << rejected << PriceMessage;
    QTest::newRow("retail below price") << QStringList{"690", "牛奶", "5", "4.9", "", "1"} << rejected << PriceMessage;
    // A wholesale price that is present has to exceed the purchase price, so 3 against 3 is
    // refused although retail 5 is fine.
    QTest::newRow("wholesale not above price")
        << QStringList{"690", "牛奶", "3", "5", "3", "1"} << rejected << PriceMessage;
    // Retail 4 is below price 5 and the quantity is 0; the message about the price wins.
    QTest::newRow("price checked before quantity")
        << QStringList{"690", "牛奶", "5", "4", "", "0"} << rejected << PriceMessage;
    QTest::newRow("zero quantity") << QStringList{"690", "牛奶", "3", "5", "", "0"} << rejected << QuantityMessage;
    QTest::newRow("negative quantity") << QStringList{"690", "牛奶", "3", "5", "", "-2"} << rejected << QuantityMessage;
    QTest::newRow("quantity without a number") << QStringList{"690", "牛奶", "3", "5", "", "箱"} << rejected << QuantityMessage;
    // The quantity is cut to a whole number before it is tested: 0.9 becomes 0 and is refused,
    // while 2.5 in the next row becomes 2 and passes.
    QTest::newRow("quantity below one") << QStringList{"690", "牛奶", "3", "5", "", "0.9"} << rejected << QuantityMessage;
    QTest::newRow("quantity 2.5 counts as 2") << QStringList{"690", "牛奶", "3", "5", "", "2.5"} << accepted << "";
    QTest::newRow("full-width retail price") << QStringList{"690", "牛奶", "3", "１２", "", "1"} << accepted << "";
    // A single-precision float ends near 3.4e38, so 1e39 is a valid double that would not fit.
    QTest::newRow("retail beyond single precision")
        << QStringList{"690", "牛奶", "3", "1e39", "", "1"} << rejected << AmountMessage;
    QTest::newRow("wholesale beyond single precision")
        << QStringList{"690", "牛奶", "3", "5", "1e308", "1"} << rejected << AmountMessage;
    // Both prices fit in single precision here, but 3e38 × 10 = 3e39 does not, so the product
    // needs its own range check.
    QTest::newRow("line total beyond single precision")
        << QStringList{"690", "牛奶", "3e38", "3.4e38", "", "10"} << rejected << AmountMessage;
  }
  void checksInOrder() {
    QFETCH(QStringList, texts);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    // The texts are passed by position, so the order in the data rows must match the order of the
    // fields in the struct.
    const LineCheck check = CheckPurchaseLine({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    QCOMPARE(int(check.outcome), outcome);
    QCOMPARE(check.message, message);
  }

  // "小计" mode: the price box holds the price of the whole line.
  void lineTotalMode_data() {
    QTest::addColumn<QString>("priceBox");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("lineTotal");
    // 10 / 3 is kept to twelve decimals so that multiplying by 3 and rounding to cents gives the
    // 10 that was typed.
    QTest::newRow("10 for 3") << "10" << "3" << "3.333333333333" << int(LineCheck::Accepted) << "10";
    QTest::newRow("empty price") << "" << "3" << "0" << int(LineCheck::Accepted) << "0";
    // Dividing 10 by 0 gives inf, which is not below the retail price of 5. The line is therefore
    // refused with the price message before its quantity is looked at.
    QTest::newRow("quantity 0") << "10" << "0" << "inf" << int(LineCheck::Rejected) << "";
    // 0 / 0 has no useful value, so the expected unit price is left empty and the comparison of
    // that text is skipped. The line must still be refused with the price message.
    QTest::newRow("nothing for nothing") << "" << "0" << "" << int(LineCheck::Rejected) << "";
  }
  void lineTotalMode() {
    QFETCH(QString, priceBox);
    QFETCH(QString, quantity);
    QFETCH(QString, unitPrice);
    QFETCH(int, outcome);
    QFETCH(QString, lineTotal);
    const QString price = UnitPriceText(priceBox, quantity, true);
    if (!unitPrice.isEmpty()) QCOMPARE(price, unitPrice);
    // Retail 5 lies above both finite unit prices, 3.333333333333 and 0, so those rows pass the
    // price check.
    const PurchaseLineTexts t{"690", "牛奶", price, "5", "", quantity};
    const LineCheck check = CheckPurchaseLine(t);
    QCOMPARE(int(check.outcome), outcome);
    if (outcome == LineCheck::Rejected) {
      QCOMPARE(check.message, PriceMessage);
    } else {
      QCOMPARE(NewPurchaseLine(t)[LineTotalColumn], lineTotal);
    }
  }

  // With the last argument false the text is handed back untouched, even with a unit sign that is
  // no part of a number.
  void unitModeTakesThePriceBoxAsItStands() {
    QCOMPARE(UnitPriceText(QStringLiteral("3.50元"), QStringLiteral("4"), false), QStringLiteral("3.50元"));
  }

  // The check counts 2.5 as 2, but the stored text stays 2.5 and the line total uses the fraction:
  // 4 × 2.5 = 10.
  void newLineKeepsTheQuantityAsTyped() {
    const PurchaseLine line = NewPurchaseLine({"690", "牛奶", "4", "5", "", "2.5"});
    QCOMPARE(line.size(), int(PurchaseColumnCount));
    QCOMPARE(line[QuantityColumn], QStringLiteral("2.5"));
    QCOMPARE(line[LineTotalColumn], QStringLiteral("10"));
    QCOMPARE(line[WholesaleColumn], QString());
    QCOMPARE(line[KindColumn], QString());
    QCOMPARE(line[CategoryColumn], QString());
  }

  void lineTotalIsRoundedToCents() {
    QCOMPARE(LineTotalText(QStringLiteral("1.2"), QStringLiteral("7")), QStringLiteral("8.4"));
    // 0.125 is exact in binary, so this is a true tie between 0.12 and 0.13, and it goes up.
    QCOMPARE(LineTotalText(QStringLiteral("0.125"), QStringLiteral("1")), QStringLiteral("0.13"));
  }

  // Each quantity is cut before adding: 2.5 and 3.9 give 2 + 3 = 5, not 6.4. The total is then
  // worked out afresh as 3.5 × 5 = 17.5. An empty wholesale price replaces the old 4, while the
  // category and gift mark, which the new texts do not carry, survive.
  void mergeTakesNewPricesAndAddsWholeQuantities() {
    PurchaseLine line = NewPurchaseLine({"690", "牛奶", "3", "5", "4", "2.5"});
    line[CategoryColumn] = QStringLiteral("乳品");
    line[KindColumn] = GiftText;
    MergePurchaseLine(line, {"690", "牛奶", "3.5", "6", "", "3.9"});
    QCOMPARE(line[QuantityColumn], QStringLiteral("5"));
    QCOMPARE(line[PriceColumn], QStringLiteral("3.5"));
    QCOMPARE(line[RetailColumn], QStringLiteral("6"));
    QCOMPARE(line[WholesaleColumn], QString());
    QCOMPARE(line[LineTotalColumn], QStringLiteral("17.5"));
    QCOMPARE(line[CategoryColumn], QStringLiteral("乳品"));
    QCOMPARE(line[KindColumn], GiftText);  // a gift stays a gift
  }

  // Barcode and name must both match, and of two equal lines the first index is returned.
  void sameGoodsNeedBarcodeAndName() {
    const QList<PurchaseLine> lines = {NewPurchaseLine({"690", "牛奶", "3", "5", "", "1"}),
                                       NewPurchaseLine({"691", "酸奶", "3", "5", "", "1"}),
                                       NewPurchaseLine({"691", "酸奶", "3", "5", "", "1"})};
    QCOMPARE(FindPurchaseLine(lines, "691", "酸奶"), 1);
    QCOMPARE(FindPurchaseLine(lines, "690", "酸奶"), -1);
    QCOMPARE(FindPurchaseLine(lines, "690", "牛奶"), 0);
  }

  // The first catalogue record with both barcode and name is used, so the record before it with
  // another name and the later duplicate are passed over. Its empty brand does not wipe out the
  // brand already on the line.
  void catalogueFillsTheDescriptiveColumns() {
    PurchaseFixture f;
    f.AddCatalogue("690", "别的名字", "饮料", "甲", "瓶", "1L");
    f.AddCatalogue("690", "牛奶", "乳品", "", "盒", "250ml");
    f.AddCatalogue("690", "牛奶", "第二条", "乙", "箱", "1L");
    PurchaseLine line = NewPurchaseLine({"690", "牛奶", "3", "5", "", "1"});
    line[BrandColumn] = QStringLiteral("旧");
    FillFromCatalogue(*f.db, line);
    QCOMPARE(line.mid(0, 6), (QStringList{"乳品", "旧", "690", "牛奶", "盒", "250ml"}));

    // Without a matching record the line keeps its empty category.
    PurchaseLine unknown = NewPurchaseLine({"999", "牛奶", "3", "5", "", "1"});
    FillFromCatalogue(*f.db, unknown);
    QCOMPARE(unknown[CategoryColumn], QString());
  }

  void totalsAfterAddingAndAfterDeleting() {
    QList<PurchaseLine> lines = {PurchaseFixture::Line("1", "甲", "2", "5"),        // 10
                                 PurchaseFixture::Line("2", "乙", "1.5", "3"),      // 4.5
                                 PurchaseFixture::Line("3", "丙", "5.5", "2.7")};  // 14.85
    // This total differs from 5.5 × 2.7 = 14.85 to show that the sum reads the stored totals: 10 +
    // 4.5 + 11 = 25.5. Quantities are cut line by line: 5 + 3 + 2 = 10.
    lines[2][LineTotalColumn] = QStringLiteral("11");
    const TotalsTexts added = PurchaseTotals(lines);
    QCOMPARE(added.lineCount, QStringLiteral("品类： 3"));
    QCOMPARE(added.money, QStringLiteral("合计： 25.5 元"));
    QCOMPARE(added.quantity, QStringLiteral("数量：10"));
    const TotalsTexts deleted = DeleteTotals(lines);
    QCOMPARE(deleted.lineCount, QStringLiteral("品类数：3"));
    QCOMPARE(deleted.money, QStringLiteral("总合计：25.5 元"));
    QCOMPARE(deleted.quantity, QStringLiteral("数量：10"));
  }

  // The gift's 4.5 is left out of the money, but its 3 pieces and its line still count.
  void giftLeavesTheMoneyButNotTheQuantity() {
    QList<PurchaseLine> lines = {PurchaseFixture::Line("1", "甲", "2", "5"),
                                 PurchaseFixture::Line("2", "乙", "1.5", "3", "9", GiftText)};
    const TotalsTexts texts = PurchaseTotals(lines);
    QCOMPARE(texts.money, QStringLiteral("合计： 10 元"));
    QCOMPARE(texts.quantity, QStringLiteral("数量：8"));
    QCOMPARE(texts.lineCount, QStringLiteral("品类： 2"));
  }

  void totalsOfNothingAndOfLargeSums() {
    const TotalsTexts none = DeleteTotals({});
    QCOMPARE(none.lineCount, QStringLiteral("品类数：0"));
    QCOMPARE(none.money, QStringLiteral("总合计：0 元"));
    QCOMPARE(none.quantity, QStringLiteral("数量：0"));
    // Large sums show in full (they once read 123457 and 1.26419e+07).
    QList<PurchaseLine> large = {PurchaseFixture::Line("1", "甲", "1", "1")};
    large[0][LineTotalColumn] = QStringLiteral("123456.78");
    QCOMPARE(PurchaseTotals(large).money, QStringLiteral("合计： 123456.78 元"));
    // The sum 12641923.45 has ten significant digits, more than a float can hold.
    large.append(PurchaseFixture::Line("2", "乙", "1", "1"));
    large[1][LineTotalColumn] = QStringLiteral("12518466.67");
    QCOMPARE(DeleteTotals(large).money, QStringLiteral("总合计：12641923.45 元"));
  }

  // Two lines of two thousand million: the count goes on past the 32-bit limit instead of
  // wrapping round to a negative number.
  void quantityTotalDoesNotWrapRound() {
    const QList<PurchaseLine> lines = {PurchaseFixture::Line("1", "甲", "1", "2000000000"),
                                       PurchaseFixture::Line("2", "乙", "1", "2000000000")};
    QCOMPARE(PurchaseQuantityTotal(lines), qint64(4000000000));
    QCOMPARE(PurchaseTotals(lines).quantity, QStringLiteral("数量：4000000000"));
    QCOMPARE(DeleteTotals(lines).quantity, QStringLiteral("数量：4000000000"));
  }
};

// This main creates a core application without a GUI. The moc include below it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AddPurchaseLineTest)
#include "tst_add_purchase_line.moc"
