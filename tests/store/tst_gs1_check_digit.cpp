#include <QtTest>

#include "store/gs1_check_digit.h"

class Gs1CheckDigitTest : public QObject {
  Q_OBJECT
 private slots:
  // Reference codes from outside this program (an EAN-13 on sale, the GS1 SSCC example):
  // the check digit is GS1's for every length.
  void checkDigitIsGs1s_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("check");
    QTest::newRow("EAN-13") << "400638133393" << 1;
    QTest::newRow("EAN-13 made in China") << "690123456789" << 2;
    QTest::newRow("EAN-8") << "9638507" << 4;
    QTest::newRow("18 digits") << "10614141123456789" << 7;
    QTest::newRow("all zeros") << "00000000000000000" << 0;
  }
  void checkDigitIsGs1s() {
    QFETCH(QString, digits);
    QFETCH(int, check);
    QCOMPARE(store::Gs1CheckDigit(digits), check);
    QCOMPARE(store::WithGs1CheckDigit(digits), digits + QString::number(check));
    QVERIFY(store::Gs1CheckDigitHolds(store::WithGs1CheckDigit(digits)));
  }

  void codesThatDoNotHold_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("one digit off") << "4006381333932";
    QTest::newRow("letters") << "40063813339A1";
    QTest::newRow("empty") << "";
    QTest::newRow("a lone digit") << "0";
  }
  void codesThatDoNotHold() {
    QFETCH(QString, code);
    QVERIFY(!store::Gs1CheckDigitHolds(code));
  }
};

QTEST_GUILESS_MAIN(Gs1CheckDigitTest)
#include "tst_gs1_check_digit.moc"
