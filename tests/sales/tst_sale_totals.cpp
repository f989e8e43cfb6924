/*
 * Table-driven checks of the arithmetic behind a sale, and of the texts that carry goods from a
 * barcode lookup into it. Price, quantity and subtotal all travel as text, so many rows feed
 * malformed or extreme input and pin the exact text that comes back. Qt Test runs each slot once
 * per row of its matching _data slot. The last three tests pack a line, read it back, and cut a
 * lookup result into single lines.
 */
#include <QtTest>

#include "sales/sale_line_text.h"
#include "sales/sale_totals.h"
#include "store/separators.h"

using namespace sales;

class SaleTotalsTest : public QObject {
  Q_OBJECT
 private slots:
  void lineSubtotal_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("subtotal");
    QTest::newRow("one tenth stays") << "3.3" << "1" << "3.3";
    QTest::newRow("whole result") << "2.5" << "2" << "5";
    // 19.99 has no exact binary form, so the product 59.97 appears only once the result is rounded
    // to two decimals.
    QTest::newRow("single precision rounded to cents") << "19.99" << "3" << "59.97";
    QTest::newRow("price in letters") << "abc" << "1" << "0";
    QTest::newRow("quantity in letters") << "3" << "abc" << "0";
    // The quantity is cut to 2 before multiplying, so 2.5 × 2 gives 5 and not 6.75.
    QTest::newRow("fractional quantity counts whole") << "2.5" << "2.7" << "5";
    QTest::newRow("full-width digits") << "１２．５" << "2" << "25";
    QTest::newRow("negative quantity") << "4" << "-2" << "-8";
  }
  void lineSubtotal() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, subtotal);
    QCOMPARE(LineSubtotal(price, quantity), subtotal);
  }

  void raisedQuantity_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("raised");
    QTest::newRow("one") << "1" << "2";
    // The fraction is dropped before one is added: 2.7 reads as 2 and becomes 3.
    QTest::newRow("typed fraction") << "2.7" << "3";
    QTest::newRow("letters") << "abc" << "1";
    // 2147483647 is the largest 32-bit signed integer; one more would overflow, so the quantity
    // stays where it is.
    QTest::newRow("at the integer limit") << "2147483647" << "2147483647";
  }
  void raisedQuantity() {
    QFETCH(QString, quantity);
    QFETCH(QString, raised);
    QCOMPARE(RaisedQuantity(quantity), raised);
  }

  void totalAmount_data() {
    QTest::addColumn<QStringList>("subtotals");
    QTest::addColumn<QString>("total");
    QTest::newRow("empty sale") << QStringList() << "0";
    // Trailing zeros are dropped from the total, even when the subtotal was typed with them.
    QTest::newRow("fraction") << QStringList{"12.50"} << "12.5";
    // Totals past six digits show in full (they once read 123457 and 1.23457e+06).
    QTest::newRow("past six digits keeps the cents") << QStringList{"123456.78"} << "123456.78";
    QTest::newRow("millions in full") << QStringList{"1234567"} << "1234567";
    QTest::newRow("cents on top of millions")
        << QStringList{"12641900", "23.4", "0.05"} << "12641923.45";
    // Summed in binary, 0.1 and 0.2 give slightly more than 0.3; the text must not show that
    // remainder.
    QTest::newRow("tenths add up") << QStringList{"0.1", "0.2"} << "0.3";
    QTest::newRow("letters count nothing") << QStringList{"abc", "3"} << "3";
    QTest::newRow("several lines") << QStringList{"7.5", "10", "59.97"} << "77.47";
  }
  void totalAmount() {
    QFETCH(QStringList, subtotals);
    QFETCH(QString, total);
    QCOMPARE(SaleTotalAmountText(subtotals), total);
  }

  void totalQuantity_data() {
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QString>("total");
    QTest::newRow("empty sale") << QStringList() << "0";
    QTest::newRow("fraction counts whole") << QStringList{"2.7", "1"} << "3";
    QTest::newRow("letters count nothing") << QStringList{"abc", "4"} << "4";
    // Reading stops at the first character that is not part of the number, so -3件 counts as -3 and
    // the sum with 5 is 2.
    QTest::newRow("unit after a negative") << QStringList{"-3件", "5"} << "2";
    // The sum needs more than 32 bits: twice 2147483647 is 4294967294.
    QTest::newRow("no wrap-round") << QStringList{"2147483647", "2147483647"} << "4294967294";
  }
  void totalQuantity() {
    QFETCH(QStringList, quantities);
    QFETCH(QString, total);
    QCOMPARE(SaleTotalQuantityText(quantities), total);
  }

  void saleLineTextPacksFiveFields() {
    const SaleLine line{"690", "可乐", "瓶", "", "3.5"};
    const QString text = SaleLineText(line);
    // A separator follows each field, the last one included, so the empty packing size shows as
    // two separators in a row and the price keeps its place.
    QCOMPARE(text, QStringLiteral("690^&%$可乐^&%$瓶^&%$^&%$3.5^&%$"));
    const std::optional<SaleLine> back = ReadSaleLineText(text);
    QVERIFY(back.has_value());
    QCOMPARE(back->barcode, line.barcode);
    QCOMPARE(back->name, line.name);
    QCOMPARE(back->unit, line.unit);
    QCOMPARE(back->packingSize, QString());
    QCOMPARE(back->price, line.price);
  }

  void shortTextsAreNoGoods_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // Four closed fields stop short of the price, and a line without a price field is not accepted
    // as goods.
    QTest::newRow("four fields") << "690^&%$可乐^&%$瓶^&%$500ml^&%$";
    QTest::newRow("no separators") << "690";
  }
  void shortTextsAreNoGoods() {
    QFETCH(QString, text);
    QVERIFY(!ReadSaleLineText(text).has_value());
  }

  void lookupResultSplitsIntoMembers() {
    const QString a = SaleLineText({"1", "甲", "", "", "1"});
    const QString b = SaleLineText({"1", "乙", "", "", "2"});
    // The separator after the last member must not produce an empty extra member.
    QCOMPARE(LookupMembers(a + store::RecordSeparator + b + store::RecordSeparator),
             QStringList({a, b}));
    // A lookup that has just asked for a price returns its line without a record separator; that
    // form must give one member too.
    QCOMPARE(LookupMembers(a), QStringList({a}));
    QCOMPARE(LookupMembers(QString()), QStringList());
  }
};

QTEST_GUILESS_MAIN(SaleTotalsTest)
#include "tst_sale_totals.moc"
