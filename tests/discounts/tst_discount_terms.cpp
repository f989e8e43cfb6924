/*
 * Checks how typed discounts and sums of money become whole numbers, and the rounding done on
 * those numbers. A slot ending in _data fills a table, and Qt Test runs the slot of the same name
 * without that ending once per row; the slots share no state. Money is counted in thousandths of a
 * yuan, so 8.5 is 8500, and a rate is the part still paid in ten-thousandths, so 9折 and 10% off
 * are both 9000.
 */
#include <QtTest>

#include "discounts/counter_discount.h"
#include "discounts/discount_terms.h"
#include "discounts/round_off.h"

using namespace discounts;

// The one reading of a discount as the shop says it, its two written forms, and the money
// arithmetic of discounts and round-off, to the cent.
class DiscountTermsTest : public QObject {
  Q_OBJECT
 private slots:
  void readsBothForms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pay");
    QTest::addColumn<QString>("both");
    QTest::newRow("9折") << "9折" << 9000 << "9折 = 优惠10%";
    QTest::newRow("9.5折") << "9.5折" << 9500 << "9.5折 = 优惠5%";
    // A whole number of two digits before 折 counts tenths of a 折, so 95折 and 9.5折 both give 9500;
    // 10折 further down is the exception and means the full price.
    QTest::newRow("95折 is 9.5折") << "95折" << 9500 << "9.5折 = 优惠5%";
    QTest::newRow("88折") << "88折" << 8800 << "8.8折 = 优惠12%";
    QTest::newRow("8.75折") << "8.75折" << 8750 << "8.75折 = 优惠12.5%";
    QTest::newRow("9.50折 trailing zero") << "9.50折" << 9500 << "9.5折 = 优惠5%";
    QTest::newRow("10%") << "10%" << 9000 << "9折 = 优惠10%";
    // 10000 − 1225 leaves 8775. The 折 form is written with three decimals here, although typed 折
    // may have only two.
    QTest::newRow("12.25%") << "12.25%" << 8775 << "8.775折 = 优惠12.25%";
    QTest::newRow("full-width") << "１０％" << 9000 << "9折 = 优惠10%";
    QTest::newRow("blanks") << " 9 折 " << 9000 << "9折 = 优惠10%";
    QTest::newRow("100% off") << "100%" << 0 << "0折 = 优惠100%";
    // Full price is written 不打折, not 10折, whichever form was typed.
    QTest::newRow("0%") << "0%" << 10000 << "不打折 = 优惠0%";
    QTest::newRow("10折 is the price") << "10折" << 10000 << "不打折 = 优惠0%";
  }
  void readsBothForms() {
    QFETCH(QString, typed);
    QFETCH(int, pay);
    QFETCH(QString, both);
    const RateReading r = ReadDiscountRate(typed);
    // Comparing the error first makes a failing row show its message; the next check ends the row
    // before an empty pay could be dereferenced.
    QCOMPARE(r.error, QString());
    QCOMPARE(r.pay, std::optional<int>(pay));
    QCOMPARE(BothFormsText(*r.pay), both);
  }

  void refusesWhatIsNoDiscount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::newRow("negative percent") << "-10%" << NegativeDiscountMessage;
    QTest::newRow("negative 折") << "-9折" << NegativeDiscountMessage;
    QTest::newRow("above 100%") << "101%" << DiscountAboveAllMessage;
    // 12.345% would leave 8765.5 ten-thousandths, which no whole number holds. 9.555折 would fit as
    // 9555 but is refused all the same.
    QTest::newRow("three decimals of a percent") << "12.345%" << TooManyDecimalsMessage;
    QTest::newRow("three decimals of 折") << "9.555折" << TooManyDecimalsMessage;
    // With neither 折 nor % the text is refused here, while PercentOffOfTyped takes a bare number
    // as a percentage off.
    QTest::newRow("bare number") << "9" << NoDiscountFormMessage;
    QTest::newRow("words") << "九折" << NoDiscountFormMessage;
    QTest::newRow("empty") << "" << NoDiscountFormMessage;
    // This message quotes the typed text, so the rows spell it out instead of using a shared
    // constant.
    QTest::newRow("120折") << "120折" << QStringLiteral("错误：“120折”不是折扣：最多10折（原价）。");
    QTest::newRow("10.5折") << "10.5折" << QStringLiteral("错误：“10.5折”不是折扣：最多10折（原价）。");
  }
  void refusesWhatIsNoDiscount() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    const RateReading r = ReadDiscountRate(typed);
    // A refusal leaves pay empty, because 0 is a valid reading: 100% off.
    QVERIFY(!r.pay);
    QCOMPARE(r.error, error);
  }

  // To the cent, half away from zero, computed in whole numbers.
  void ratesToTheCent_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("pay");
    QTest::addColumn<qint64>("charged");
    // A cent is 10 thousandths: 33330 × 9000 / 10000 = 29997, which rounds to 30000.
    QTest::newRow("33.33 at 9折") << qint64(33330) << 9000 << qint64(30000);  // 29.997
    QTest::newRow("0.05 at 9.5折") << qint64(50) << 9500 << qint64(50);       // 0.0475
    // Exactly half a cent, 5 thousandths, goes up to a whole one, so the sale still costs 0.01.
    QTest::newRow("0.01 at 5折") << qint64(10) << 5000 << qint64(10);         // 0.005
    QTest::newRow("199.99 at 8.75折") << qint64(199990) << 8750 << qint64(174990);
    // Amount times rate is 8.1e18 here, just under the qint64 limit of about 9.22e18.
    QTest::newRow("a huge amount") << qint64(900000000000000) << 9000 << qint64(810000000000000);
    QTest::newRow("100% off") << qint64(12340) << 0 << qint64(0);
  }
  void ratesToTheCent() {
    QFETCH(qint64, amount);
    QFETCH(int, pay);
    QFETCH(qint64, charged);
    QCOMPARE(AmountAtRate(amount, pay), charged);
  }

  void readsTypedMoney_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("thousandths");
    QTest::addColumn<QString>("error");
    QTest::newRow("8.5") << "8.5" << qint64(8500) << QString();
    QTest::newRow("full-width") << "８．５０" << qint64(8500) << QString();
    QTest::newRow("0") << "0" << qint64(0) << QString();
    // The −1 in this column marks "no value", matching value_or(-1) in the test; a typed -1 read
    // as money would be −1000.
    QTest::newRow("negative") << "-1" << qint64(-1) << NegativeMoneyMessage;
    QTest::newRow("three decimals") << "1.234" << qint64(-1) << MoneyDecimalsMessage;
    QTest::newRow("not a number") << "abc" << qint64(-1) << NoMoneyMessage;
    QTest::newRow("empty") << "" << qint64(-1) << NoMoneyMessage;
  }
  void readsTypedMoney() {
    QFETCH(QString, typed);
    QFETCH(qint64, thousandths);
    QFETCH(QString, error);
    QString problem;
    const std::optional<qint64> money = ReadTypedMoney(typed, &problem);
    QCOMPARE(problem, error);
    QCOMPARE(money.value_or(-1), thousandths);
  }

  // A new price must be a discount; an amount off may not take the sale below 0.
  void discountsStayDiscounts() {
    QString error;
    // The second field carries the rate and the third the money; a new price uses only the money,
    // so the rate stays at FullPrice. 3.50 on goods sold at 3.00 is refused, while the same price,
    // checked below, is allowed.
    CounterDiscount price{DiscountKind::LinePrice, FullPrice, 3500};
    QCOMPARE(DiscountedUnitPrice(price, 3000, &error), std::nullopt);
    QCOMPARE(error, PriceAboveMessage);
    QCOMPARE(DiscountedUnitPrice(price, 3500, nullptr), std::optional<qint64>(3500));
    CounterDiscount off{DiscountKind::SaleAmount, FullPrice, 10010};
    error.clear();
    QCOMPARE(SaleDiscountAmount(off, 10000, &error), std::nullopt);
    QCOMPARE(error, BelowZeroMessage);
    // Taking off the whole 10.01 leaves exactly 0, which is still allowed.
    QCOMPARE(SaleDiscountAmount(off, 10010, nullptr), std::optional<qint64>(10010));
    CounterDiscount rate{DiscountKind::SaleRate, 9000, 0};
    // 3.33 off and the 30.00 charged for the same sale in ratesToTheCent add up to 33.33, so no
    // cent is lost.
    QCOMPARE(SaleDiscountAmount(rate, 33330, nullptr), std::optional<qint64>(3330));
  }

  // The cashier's reading of a dialog: the reason is required, bad terms say why.
  void readsTheCashiersDiscount_data() {
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<bool>("byRate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("error");
    QTest::newRow("line 9折") << true << true << "9折" << "老顾客" << "9折" << QString();
    QTest::newRow("line 10%") << true << true << "10%" << "临期" << "9折" << QString();
    QTest::newRow("line new price") << true << false << "8.5" << "破损包装" << "新价8.50" << QString();
    QTest::newRow("sale amount") << false << false << "5" << "店长特批" << "减5.00" << QString();
    // A reason of blanks counts as none, even though the terms themselves are good.
    QTest::newRow("no reason") << true << true << "9折" << " " << "" << NoReasonMessage;
    QTest::newRow("negative price") << true << false << "-2" << "其他" << "" << NegativeMoneyMessage;
    QTest::newRow("price of three decimals") << true << false << "2.125" << "其他" << "" << MoneyDecimalsMessage;
    QTest::newRow("above 100%") << false << true << "150%" << "其他" << "" << DiscountAboveAllMessage;
  }
  void readsTheCashiersDiscount() {
    QFETCH(bool, onLine);
    QFETCH(bool, byRate);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, terms);
    QFETCH(QString, error);
    QString problem;
    const std::optional<CounterDiscount> d = ReadCounterDiscount(onLine, byRate, typed, reason, &problem);
    QCOMPARE(problem, error);
    QCOMPARE(d ? d->Terms() : QString(), terms);
    // The kind chosen from the dialog must fall on the same side, line or sale, as the flag passed
    // in.
    if (d) QCOMPARE(OnLine(d->kind), onLine);
  }

  // A limit is never passed by rounding: 5.001% is above 5%.
  void savedShareRoundsUp() {
    QCOMPARE(SavedPercentHundredths(500, 10000), 500);
    // 5001 of 100000 is 500.1 hundredths of a percent, rounded up to 501 so that it exceeds a
    // limit of 500.
    QCOMPARE(SavedPercentHundredths(5001, 100000), 501);
    QCOMPARE(SavedPercentHundredths(0, 10000), 0);
    // A total of 0 gives 0 instead of a division by zero.
    QCOMPARE(SavedPercentHundredths(10, 0), 0);
    QCOMPARE(PercentText(1250), QStringLiteral("12.5%"));
  }

  void roundsOffByTheSetting_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("part");
    QTest::newRow("none") << qint64(12380) << int(RoundOffMode::None) << qint64(0);
    // The part is what gets dropped, not what remains: 12.38 loses 0.08 and 12.30 is paid.
    QTest::newRow("to the 角") << qint64(12380) << int(RoundOffMode::ToJiao) << qint64(80);
    QTest::newRow("to the 元") << qint64(12380) << int(RoundOffMode::ToYuan) << qint64(380);
    QTest::newRow("whole 角") << qint64(12300) << int(RoundOffMode::ToJiao) << qint64(0);
    QTest::newRow("whole 元") << qint64(12000) << int(RoundOffMode::ToYuan) << qint64(0);
    // Rounding only goes down: 12.99 loses 0.99 and becomes 12, not 13.
    QTest::newRow("most to the 元") << qint64(12990) << int(RoundOffMode::ToYuan) << qint64(990);
    QTest::newRow("under one 元") << qint64(380) << int(RoundOffMode::ToYuan) << qint64(380);
    QTest::newRow("nothing to pay") << qint64(0) << int(RoundOffMode::ToYuan) << qint64(0);
    // A negative amount is left as it is, so money handed back is not rounded.
    QTest::newRow("money back") << qint64(-12380) << int(RoundOffMode::ToYuan) << qint64(0);
  }
  void roundsOffByTheSetting() {
    QFETCH(qint64, amount);
    QFETCH(int, mode);
    QFETCH(qint64, part);
    QCOMPARE(RoundOffPart(amount, RoundOffMode(mode)), part);
  }

  // The promotion page's 打折 stores the percentage off, typed in either form.
  void promotionTermsInEitherForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("zhe");
    QTest::newRow("9折") << "9折" << "10" << "9折";
    QTest::newRow("8.5折") << "8.5折" << "15" << "8.5折";
    QTest::newRow("12.5%") << "12.5%" << "12.5" << "8.75折";
    QTest::newRow("bare percentage") << "20" << "20" << "8折";
    // Text that cannot be read is returned unchanged so a later check can refuse it, and it has no
    // 折 form.
    QTest::newRow("no discount stays for the check") << "-9折" << "-9折" << "";
  }
  void promotionTermsInEitherForm() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, zhe);
    QCOMPARE(PercentOffOfTyped(typed), stored);
    // Starts from the expected text, not from the result above, so each direction is tested by
    // itself.
    QCOMPARE(ZheOfPercentOff(stored), zhe);
  }
};

// Runs without a GUI application, so no display is needed. The moc file is included after the
// class because Q_OBJECT stands in a .cpp file.
QTEST_GUILESS_MAIN(DiscountTermsTest)
#include "tst_discount_terms.moc"
