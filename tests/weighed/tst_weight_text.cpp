/*
 * Checks how typed weights become whole thousandths, how gram counts become quantities in a
 * selling unit, and how unit names are read and written back. Qt Test runs each slot that has a
 * partner ending in _data once per row of the partner's table. Typed text meets two functions:
 * CheckWeightText, whose empty answer means accepted, and ReadWeightThousandths, which supplies
 * the number. Expected quantities are integers, so comparisons are exact and need no tolerance.
 */
#include <QtTest>

#include "weighed/weighed_goods.h"
#include "weighed/weight_text.h"

using namespace weighed;

// Test tables store their cells through Qt's metatype system, which has to know the enum. The
// macro belongs outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(weighed::WeightUnit)

class WeightTextTest : public QObject {
  Q_OBJECT
 private slots:
  // An empty message marks an accepted row. Refused rows carry 0 as a filler that is not compared.
  void typedWeights_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("thousandths");  // when accepted
    QTest::newRow("three decimals") << "0.535"
                                    << "" << qint64(535);
    QTest::newRow("whole number") << "2"
                                  << "" << qint64(2000);
    // The upper bound is inclusive: 999.999 is 999999 thousandths, while 1000 further down is
    // refused.
    QTest::newRow("largest") << "999.999"
                             << "" << qint64(999999);
    QTest::newRow("one gram") << "0.001"
                              << "" << qint64(1);
    // Digits may be missing on one side of the point, here and in the next row, but not on both: a
    // lone point is refused below.
    QTest::newRow("no leading digit") << ".5"
                                      << "" << qint64(500);
    QTest::newRow("trailing point") << "3."
                                    << "" << qint64(3000);
    // The three-decimal limit ignores trailing zeros, so 1.50000 is 1500, while 0.5355 below is
    // refused.
    QTest::newRow("trailing zeros beyond three decimals") << "1.50000"
                                                          << "" << qint64(1500);
    QTest::newRow("leading zeros and blanks") << " 007.25 "
                                              << "" << qint64(7250);
    // Both the digits and the point are full-width characters here, not ASCII.
    QTest::newRow("full-width digits") << "１．２５"
                                       << "" << qint64(1250);
    QTest::newRow("plus sign") << "+1.2"
                               << "" << qint64(1200);
    // Floating point would read 0.1 + 0.2 kinds of values a thousandth off; digits do not.
    QTest::newRow("exact where a float is not") << "0.285"
                                                << "" << qint64(285);
    QTest::newRow("empty") << ""
                           << "错误：请输入重量。" << qint64(0);
    // Blanks count as nothing typed, not as a malformed number.
    QTest::newRow("blanks only") << "   "
                                 << "错误：请输入重量。" << qint64(0);
    QTest::newRow("negative") << "-0.5"
                              << "错误：重量不能为负数。" << qint64(0);
    // The text breaks two rules; the sign is reported before the size.
    QTest::newRow("negative beyond the largest") << "-5000"
                                                 << "错误：重量不能为负数。" << qint64(0);
    QTest::newRow("zero") << "0"
                          << "错误：重量必须大于0。" << qint64(0);
    QTest::newRow("zero with decimals") << "0.000"
                                        << "错误：重量必须大于0。" << qint64(0);
    // The value decides, not the minus sign: -0 gets the message for zero.
    QTest::newRow("negative zero") << "-0"
                                   << "错误：重量必须大于0。" << qint64(0);
    QTest::newRow("above the largest") << "1000"
                                       << "错误：重量不能超过999.999。" << qint64(0);
    // Also both too large and too finely divided; the message about decimals wins.
    QTest::newRow("a tenth of a gram above the largest")
        << "999.9991"
        << "错误：重量最多保留三位小数。" << qint64(0);
    // These 23 digits do not fit a qint64, whose maximum has 19, yet the answer must still be the
    // one about size.
    QTest::newRow("far above, no overflow") << "99999999999999999999999"
                                            << "错误：重量不能超过999.999。" << qint64(0);
    QTest::newRow("four decimals") << "0.5355"
                                   << "错误：重量最多保留三位小数。" << qint64(0);
    // Not rounded down to zero: the user hears about the decimals, not that the weight must exceed
    // 0.
    QTest::newRow("below a gram") << "0.0004"
                                  << "错误：重量最多保留三位小数。" << qint64(0);
    QTest::newRow("letters") << "abc"
                             << "错误：重量须为数字，如 0.535。" << qint64(0);
    QTest::newRow("unit typed along") << "0.5kg"
                                      << "错误：重量须为数字，如 0.535。" << qint64(0);
    QTest::newRow("exponent") << "1e2"
                              << "错误：重量须为数字，如 0.535。" << qint64(0);
    QTest::newRow("two points") << "1.2.3"
                                << "错误：重量须为数字，如 0.535。" << qint64(0);
    QTest::newRow("a point alone") << "."
                                   << "错误：重量须为数字，如 0.535。" << qint64(0);
    QTest::newRow("a sign alone") << "-"
                                  << "错误：重量须为数字，如 0.535。" << qint64(0);
  }
  void typedWeights() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(qint64, thousandths);
    QCOMPARE(CheckWeightText(typed), message);
    if (message.isEmpty()) QCOMPARE(ReadWeightThousandths(typed), thousandths);
  }

  // Reading alone does not enforce the rules of CheckWeightText. A negative weight comes back as a
  // negative number, and unreadable text gives 0, the same as a typed zero, so callers need the
  // check to tell them apart.
  void readingKeepsTheSign() {
    QCOMPARE(ReadWeightThousandths(QStringLiteral("-1.25")), qint64(-1250));
    QCOMPARE(ReadWeightThousandths(QStringLiteral("abc")), qint64(0));
  }

  // Results are thousandths of the unit. A gram is 1 thousandth of a kg, 2 of a 斤 (500 g) and 1000
  // of a g, so 535 g gives 535, 1070 and 535000. The factors are whole numbers, so nothing is
  // rounded.
  void gramsInEachUnit_data() {
    QTest::addColumn<qint64>("grams");
    QTest::addColumn<weighed::WeightUnit>("unit");
    QTest::addColumn<qint64>("thousandths");
    QTest::newRow("535 g in kg") << qint64(535) << WeightUnit::Kilogram << qint64(535);
    QTest::newRow("535 g in 斤") << qint64(535) << WeightUnit::Jin << qint64(1070);
    QTest::newRow("535 g in g") << qint64(535) << WeightUnit::Gram << qint64(535000);
    QTest::newRow("one 斤") << qint64(500) << WeightUnit::Jin << qint64(1000);
    QTest::newRow("one gram in 斤") << qint64(1) << WeightUnit::Jin << qint64(2);
    QTest::newRow("largest label weight in kg")
        << qint64(99999) << WeightUnit::Kilogram << qint64(99999);
    QTest::newRow("nothing") << qint64(0) << WeightUnit::Jin << qint64(0);
    // Goods taken back have negative grams; the sign passes through the conversion.
    QTest::newRow("taken back, in 斤") << qint64(-535) << WeightUnit::Jin << qint64(-1070);
    QTest::newRow("taken back, in kg") << qint64(-1) << WeightUnit::Kilogram << qint64(-1);
    // Grams beyond what thousandths of a gram hold stop at the largest value instead of
    // wrapping round to the other sign.
    QTest::newRow("too many grams") << std::numeric_limits<qint64>::max() << WeightUnit::Gram
                                    << std::numeric_limits<qint64>::max();
    QTest::newRow("too many grams taken back")
        << std::numeric_limits<qint64>::min() << WeightUnit::Gram
        << std::numeric_limits<qint64>::min();
    // The factor for kg is 1, so the maximum must come through unchanged; a detour through double
    // would lose its last digits.
    QTest::newRow("huge in kg is exact")
        << std::numeric_limits<qint64>::max() << WeightUnit::Kilogram
        << std::numeric_limits<qint64>::max();
  }
  void gramsInEachUnit() {
    QFETCH(qint64, grams);
    QFETCH(weighed::WeightUnit, unit);
    QFETCH(qint64, thousandths);
    QCOMPARE(QuantityOfGrams(grams, unit), thousandths);
  }

  // Several spellings lead to one unit, and each unit is written in one way, so the written text
  // can differ from the text read.
  void unitTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<weighed::WeightUnit>("unit");
    QTest::addColumn<QString>("written");
    QTest::newRow("kg") << "kg" << WeightUnit::Kilogram << "kg";
    QTest::newRow("斤") << "斤" << WeightUnit::Jin << "斤";
    QTest::newRow("g") << "g" << WeightUnit::Gram << "g";
    QTest::newRow("capitals and blanks") << " KG " << WeightUnit::Kilogram << "kg";
    QTest::newRow("克") << "克" << WeightUnit::Gram << "g";
    QTest::newRow("市斤") << "市斤" << WeightUnit::Jin << "斤";
    // An unknown unit falls back to kg without an error; the caller cannot see from the result
    // that the text was not understood.
    QTest::newRow("unknown reads as kg") << "两" << WeightUnit::Kilogram << "kg";
    QTest::newRow("empty reads as kg") << "" << WeightUnit::Kilogram << "kg";
  }
  void unitTexts() {
    QFETCH(QString, text);
    QFETCH(weighed::WeightUnit, unit);
    QFETCH(QString, written);
    QCOMPARE(ReadUnit(text), unit);
    QCOMPARE(UnitText(unit), written);
  }
};

// Runs on QCoreApplication, so no display is needed. The include below brings in moc's output,
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(WeightTextTest)
#include "tst_weight_text.moc"
