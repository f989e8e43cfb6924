/*
 * Checks how amounts pass between stored texts, whole thousandths and cents, using tables of cases
 * that Qt Test feeds to the slot named without _data. Amounts are compared as 64-bit integers, so
 * each expectation is exact. Where a reader exists for both QString and UTF-8 bytes, the same case
 * goes through both and must give one result. Reading, line charges, rounding and two-decimal
 * texts are covered in turn.
 */
#include <QtTest>

#include "store/exact_money.h"

// Money read and written in thousandths, and texts older versions wrote through single
// precision read as the price they meant.
class ExactMoneyTest : public QObject {
  Q_OBJECT
 private slots:
  // Two outputs are expected for each text: written is rebuilt from the thousandths, while shown
  // is made from the original text. So 2.50 is written as 2.5 but still shown as 2.50.
  void readAndWritten_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("thousandths");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cents") << "199.99" << qint64(199990) << "199.99" << "199.99";
    // The text is 0.00001 away from a whole cent, close enough to count as single-precision noise,
    // so even the shown text becomes 199.99.
    QTest::newRow("old single precision") << "199.99001" << qint64(199990) << "199.99" << "199.99";
    // Cutting after the third decimal would give 1264189; the nearest thousandth is 1264190.
    QTest::newRow("old, just below") << "1264.18994" << qint64(1264190) << "1264.19" << "1264.19";
    QTest::newRow("three decimals") << "3.704" << qint64(3704) << "3.704" << "3.704";
    // A typed price of four decimals is no single-precision noise: it keeps its thousandths.
    QTest::newRow("four decimals typed") << "1.2345" << qint64(1235) << "1.235" << "1.2345";
    QTest::newRow("whole") << "10" << qint64(10000) << "10" << "10";
    QTest::newRow("trailing zeros") << "2.50" << qint64(2500) << "2.5" << "2.50";
    QTest::newRow("negative") << "-0.3" << qint64(-300) << "-0.3" << "-0.3";
    QTest::newRow("old negative") << "-1264.18994" << qint64(-1264190) << "-1264.19" << "-1264.19";
    // Not within single-precision noise of a cent: kept to the thousandth, shown as stored.
    QTest::newRow("a third") << "-46.66667" << qint64(-46667) << "-46.667" << "-46.66667";
    QTest::newRow("empty") << "" << qint64(0) << "0" << "";
    // Text without a number reads as 0 and raises no error, yet it is shown unchanged.
    QTest::newRow("letters") << "abc" << qint64(0) << "0" << "abc";
    QTest::newRow("full width") << "１２.５" << qint64(12500) << "12.5" << "１２.５";
    QTest::newRow("large") << "12641923.45" << qint64(12641923450) << "12641923.45" << "12641923.45";
    QTest::newRow("twelve whole digits") << "999999999999.999" << qint64(999999999999999) << "999999999999.999"
                                         << "999999999999.999";
    // Five trillion would be 5000000000000000 thousandths; the value stops at a fifth of that,
    // while the shown text is not clamped.
    QTest::newRow("beyond a trillion: clamped") << "5000000000000" << qint64(1000000000000000)
                                                << "1000000000000" << "5000000000000";
    QTest::newRow("thousandths below one") << "-0.005" << qint64(-5) << "-0.005" << "-0.005";
    // Zero is written without a sign, even when the text had one.
    QTest::newRow("negative zero") << "-0" << qint64(0) << "0" << "-0";
    QTest::newRow("point without decimals") << "12." << qint64(12000) << "12" << "12.";
    QTest::newRow("decimals without a whole part") << ".5" << qint64(500) << "0.5" << ".5";
    QTest::newRow("plus sign") << "+5" << qint64(5000) << "5" << "+5";
    QTest::newRow("leading blank") << " 5" << qint64(5000) << "5" << " 5";
    QTest::newRow("exponent") << "1e3" << qint64(1000000) << "1000" << "1e3";
    // Reading ends at the first character that cannot belong to the number, so a trailing unit
    // does no harm.
    QTest::newRow("unit after the number") << "1.5kg" << qint64(1500) << "1.5" << "1.5kg";
    QTest::newRow("leading zeros") << "007.10" << qint64(7100) << "7.1" << "007.10";
  }
  void readAndWritten() {
    QFETCH(QString, text);
    QFETCH(qint64, thousandths);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QCOMPARE(store::ReadThousandths(text), thousandths);
    QCOMPARE(store::ReadThousandthsUtf8(text.toUtf8()), thousandths);
    QCOMPARE(store::ThousandthsText(thousandths), written);
    QCOMPARE(store::ShownAmountText(text), shown);
  }

  // What a stored line was charged, read from its cells' bytes as from their texts.
  void lineCharge_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<qint64>("charged");
    // A stored subtotal wins over the product: 2.5 times 3 is 7.50, but the line was charged 7.49.
    QTest::newRow("its subtotal") << "2.5" << "3" << "7.49" << qint64(7490);
    QTest::newRow("no subtotal: price times quantity") << "2.5" << "3" << "" << qint64(7500);
    // A subtotal of blanks counts as missing. Read as a number it would be 0 and the line would
    // appear free.
    QTest::newRow("blank subtotal") << "2.5" << "3" << " \t" << qint64(7500);
    // The product is rounded to the cent: 1.333 times 3 is 3.999, which becomes 4.00, or 4000
    // thousandths.
    QTest::newRow("to the cent") << "1.333" << "3" << "" << qint64(4000);
    // 12.8 times 0.535 is 6.848, charged as 6.85.
    QTest::newRow("weighed") << "12.8" << "0.535" << "" << qint64(6850);
    QTest::newRow("full-width subtotal") << "2.5" << "3" << "７.４９" << qint64(7490);
    // The subtotal here is a full-width space, which must count as blank just as an ordinary one
    // does.
    QTest::newRow("full-width blank subtotal") << "2.5" << "3" << "　" << qint64(7500);
    QTest::newRow("old single precision") << "199.99001" << "1" << "199.99001" << qint64(199990);
  }
  void lineCharge() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, subtotal);
    QFETCH(qint64, charged);
    QCOMPARE(store::LineChargeThousandths(price, quantity, subtotal), charged);
    QCOMPARE(store::LineChargeThousandthsUtf8(price.toUtf8(), quantity.toUtf8(), subtotal.toUtf8()), charged);
  }

  void roundedToCents_data() {
    QTest::addColumn<qint64>("thousandths");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("down") << qint64(46664) << qint64(4666);
    // 46665 thousandths are 4666.5 cents; an exact half moves away from zero, to 4667, and the
    // negative case mirrors it.
    QTest::newRow("half up") << qint64(46665) << qint64(4667);
    QTest::newRow("negative half away") << qint64(-46665) << qint64(-4667);
  }
  void roundedToCents() {
    QFETCH(qint64, thousandths);
    QFETCH(qint64, cents);
    QCOMPARE(store::CentsOfThousandths(thousandths), cents);
    // RoundedToCents stays in thousandths, so 46665 gives 46670 where CentsOfThousandths gives
    // 4667.
    QCOMPARE(store::RoundedToCents(thousandths), cents * 10);
  }

  void centsTexts_data() {
    QTest::addColumn<qint64>("thousandths");
    QTest::addColumn<QString>("text");
    // Two decimals are kept here, whereas ThousandthsText drops trailing zeros.
    QTest::newRow("both decimals kept") << qint64(6800) << "6.80";
    QTest::newRow("whole yuan") << qint64(12000) << "12.00";
    QTest::newRow("half a cent up") << qint64(3455) << "3.46";
    QTest::newRow("below a yuan") << qint64(50) << "0.05";
    QTest::newRow("zero") << qint64(0) << "0.00";
    // The sign has to follow the rounded value: -4 thousandths round to 0 cents, and no minus may
    // remain.
    QTest::newRow("rounds to zero") << qint64(-4) << "0.00";
    // The whole part is 0 and cannot carry a sign, so the minus has to be written separately.
    QTest::newRow("negative below a yuan") << qint64(-300) << "-0.30";
    QTest::newRow("negative half away") << qint64(-1005) << "-1.01";
    // This is the largest amount ReadThousandths returns in the clamped case above, written out in
    // full.
    QTest::newRow("a trillion") << qint64(1000000000000000) << "1000000000000.00";
  }
  void centsTexts() {
    QFETCH(qint64, thousandths);
    QFETCH(QString, text);
    QCOMPARE(store::CentsTextOfThousandths(thousandths), text);
  }
};

QTEST_GUILESS_MAIN(ExactMoneyTest)
#include "tst_exact_money.moc"
