/*
 * Pins down how the store's text helpers turn typed or stored text into numbers and dates, and how
 * they write those back as text. Most tests are pairs: a function ending in _data fills a table,
 * and the test of the same name runs once for each row, fetching the columns by name. Text that
 * cannot be read does not raise an error here: numbers fall back to 0 and dates to the earliest
 * moment. Several tests put the same text through a reader's QString and UTF-8 forms, which have
 * to agree. No state is shared between tests.
 */
#include <QtTest>
#include <cmath>

#include "store/value_text.h"

using namespace store;

// Qt Test checks a cell's type against its column when the row is added, without converting
// between number types. A row for a double column therefore needs 3.0 rather than 3, and a
// single-precision value needs an explicit double(...).
class ValueTextTest : public QObject {
  Q_OBJECT
 private slots:
  // A number is read from the front of the text: leading blanks are skipped and reading stops at
  // the first character that cannot continue it, so "12.5元" gives 12.5. With no number at the
  // front the result is 0.
  void readAmount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "12.5" << 12.5;
    QTest::newRow("unit after") << "12.5元" << 12.5;
    QTest::newRow("full-width") << "１２．５" << 12.5;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // The result has single precision: 1.2 comes back as about 1.2000000477, which differs from
    // the double 1.2 by more than QCOMPARE's tolerance. The expected value is therefore made from
    // 1.2f.
    QTest::newRow("single precision") << "1.2" << double(1.2f);
    QTest::newRow("leading blanks and sign") << "  -3.5kg" << -3.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // An exponent letter without digits is not part of the number, so "2e" is 2 followed by text.
    QTest::newRow("dangling exponent") << "2e" << 2.0;
    QTest::newRow("point only fraction") << ".5" << 0.5;
    QTest::newRow("ideographic space") << "\u30001.5" << 1.5;
    // Too large a number becomes infinity rather than 0 or the largest finite value;
    // IsFiniteAmount is how such a text is told apart.
    QTest::newRow("overflow") << "1e400" << double(HUGE_VALF);
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("long ascii text") << QString(60, u' ') + "7.25" << 7.25;
    QTest::newRow("long text with full-width digits") << QString(60, u' ') + "７.25" << 7.25;
  }
  void readAmount() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(double(ReadAmount(text)), expected);
    QCOMPARE(double(ReadAmountUtf8(text.toUtf8())), expected);  // a stored cell's bytes
  }

  // The fraction is cut, not rounded: "2.7" gives 2. Values outside the range of int stop at its
  // nearer end instead of wrapping round.
  void readInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("fraction cut") << "2.7" << 2;
    QTest::newRow("negative with unit") << "-3件" << -3;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("full-width") << "２件" << 2;
    QTest::newRow("overflow clamps") << "99999999999" << 2147483647;
    QTest::newRow("negative overflow clamps") << "-99999999999" << int(-2147483648LL);
  }
  void readInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ReadInteger(text), expected);
    QCOMPARE(ReadIntegerUtf8(text.toUtf8()), expected);
  }

  // The sums are made in 64 bits and only then brought into range: 10 + 2147483647 is 2147483657,
  // which an int cannot hold, so the result is 2147483647. Adding in int first would overflow
  // before the clamp could act.
  void clampToInteger_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << qint64(-5) << -5;
    QTest::newRow("stock plus the largest typed quantity") << qint64(10) + 2147483647 << 2147483647;
    QTest::newRow("stock minus the smallest typed quantity") << qint64(10) + 2147483648LL << 2147483647;
    QTest::newRow("below") << qint64(-10) - 2147483648LL << int(-2147483648LL);
  }
  void clampToInteger() {
    QFETCH(qint64, value);
    QFETCH(int, expected);
    QCOMPARE(ClampToInteger(value), expected);
  }

  // Asks whether the text stands for a finite single-precision amount. Text without a number
  // counts as finite because it reads as 0, so true does not mean that a number was present.
  void isFiniteAmount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("price") << "12.5" << true;
    QTest::newRow("no number") << "abc" << true;
    // The largest single-precision value is about 3.4028e38, so 3.4e38 still fits while 1e39 in
    // the next row does not, although a double could hold it.
    QTest::newRow("single precision limit") << "3.4e38" << true;
    QTest::newRow("above single precision") << "1e39" << false;
    QTest::newRow("above double precision") << "-1e309" << false;
    QTest::newRow("printed infinity") << "inf" << false;
    QTest::newRow("printed negative infinity") << "-inf" << false;
    QTest::newRow("printed undefined") << "-nan" << false;
    // Only the printed word itself counts as infinity; a longer word that begins with the same
    // letters is ordinary text.
    QTest::newRow("infinity inside a text") << "info" << true;
  }
  void isFiniteAmount() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsFiniteAmount(text), expected);
  }

  // Only the form of a character changes: letters keep their case, and Chinese characters stay as
  // they are even when full-width digits stand among them.
  void halfWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits and point") << "１２．５" << "12.5";
    QTest::newRow("ideographic space") << "a\u3000b" << "a b";
    QTest::newRow("wave dash") << "～" << "~";
    QTest::newRow("stars") << "☆★" << "**";
    QTest::newRow("chinese untouched") << "可乐" << "可乐";
    QTest::newRow("chinese with full-width digits") << "可乐１２瓶" << "可乐12瓶";
    QTest::newRow("letters") << "ＡＢｃ" << "ABc";
  }
  void halfWidth() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(HalfWidth(text), expected);
  }

  // Halves go away from zero, so -2.5 gives -3. A negative n rounds left of the point: 1234.5 with
  // n = -2 is 12.345 hundreds, hence 1200.
  void roundTo_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");
    QTest::newRow("half up") << 2.5 << 0 << 3.0;
    QTest::newRow("half away from zero") << -2.5 << 0 << -3.0;
    QTest::newRow("minus half") << -0.5 << 0 << -1.0;
    // 0.125 is exact in binary, so this is a true half: 12.5 hundredths become 13.
    QTest::newRow("two places") << 0.125 << 2 << 0.13;
    QTest::newRow("negative places") << 1234.5 << -2 << 1200.0;
    QTest::newRow("zero") << 0.0 << 2 << 0.0;
    QTest::newRow("subtotal") << 19.99 * 3 << 2 << 59.97;
  }
  void roundTo() {
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, expected);
    QCOMPARE(RoundTo(x, n), expected);
  }

  // Cuts towards zero; rounding down would turn -2.9 into -3.
  void truncate() {
    QCOMPARE(Truncate(2.9), 2);
    QCOMPARE(Truncate(-2.9), -2);
  }

  // The texts are made while the table is filled, so one table can cover three functions. The rows
  // show up to 13 significant digits for NumberText and 6 for ShortNumberText, with trailing zeros
  // dropped and an exponent once the number no longer fits.
  void numberTexts_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("17.5") << NumberText(17.5) << "17.5";
    QTest::newRow("5.0") << NumberText(5.0) << "5";
    // The single-precision error of 1.2 is carried through the product, and 13 digits are enough
    // to show it: 8.400000333786 rather than 8.4.
    QTest::newRow("amount times 7") << NumberText(double(ReadAmount("1.2")) * 7) << "8.400000333786";
    QTest::newRow("0.1 + 0.2") << NumberText(0.1 + 0.2) << "0.3";
    QTest::newRow("1e15") << NumberText(1e15) << "1e+15";
    QTest::newRow("small exponent") << NumberText(0.00001) << "1e-05";
    QTest::newRow("short 12.5") << ShortNumberText(12.5f) << "12.5";
    QTest::newRow("short 123456.78") << ShortNumberText(123456.78f) << "123457";
    QTest::newRow("short 1234567") << ShortNumberText(1234567.0f) << "1.23457e+06";
    QTest::newRow("short 0.1") << ShortNumberText(0.1f) << "0.1";
    QTest::newRow("short 1234.56 stored") << NumberText(double(ReadAmount("1234.56"))) << "1234.560058594";
    QTest::newRow("integer") << IntegerText(-42) << "-42";
  }
  void numberTexts() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
  }

  // Money totals are written in full: the six-digit and exponent forms above are what a
  // shop could not read against its cash.
  void moneyText_data() {
    // At most three decimals are kept and trailing zeros dropped: 3.6f is about 3.5999999, rounds
    // to 3.600 and is written "3.6". A result of zero carries no minus sign.
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a month of sales") << 12641923.45 << "12641923.45";
    QTest::newRow("past six digits") << 123456.78 << "123456.78";
    QTest::newRow("a million and a half yuan") << 1234567.5 << "1234567.5";
    QTest::newRow("ten million whole") << 17000000.0 << "17000000";
    QTest::newRow("fraction kept as written") << 27.5 << "27.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("three decimals of a purchase") << 3.704 << "3.704";
    QTest::newRow("trailing zeros dropped") << 10.10 << "10.1";
    QTest::newRow("loss") << -1234567.25 << "-1234567.25";
    QTest::newRow("small loss") << -0.05 << "-0.05";
    QTest::newRow("single precision noise") << double(3.6f) << "3.6";
    QTest::newRow("below a thousandth") << 0.0004 << "0";
    // Amounts this large leave the full form and take an exponent, as NumberText writes them.
    QTest::newRow("beyond a trillion") << 1e15 << "1e+15";
    QTest::newRow("infinite") << double(HUGE_VAL) << "inf";
  }
  void moneyText() {
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(MoneyText(amount), expected);
  }

  // A saving under a line reads as a price tag does: always two decimals.
  void centsText_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 3.0 << "3.00";
    QTest::newRow("one decimal") << 1.5 << "1.50";
    QTest::newRow("cents") << 1.76 << "1.76";
    // The half goes up, as in RoundTo; rounding halves to even would give 0.12.
    QTest::newRow("rounded half up") << 0.125 << "0.13";
    QTest::newRow("single precision noise") << double(3.6f) << "3.60";
    QTest::newRow("zero") << 0.0 << "0.00";
    // -0.001 rounds to zero, and the sign has to go with it, or the text would read "-0.00".
    QTest::newRow("negative zero after rounding") << -0.001 << "0.00";
    QTest::newRow("negative") << -0.3 << "-0.30";
  }
  void centsText() {
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(CentsText(amount), expected);
  }

  // Amounts are added one at a time and the total is written with MoneyText, so the expected texts
  // follow that function's rules; an empty sum is "0".
  void moneySum_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QList<double>() << "0";
    QTest::newRow("tenths") << QList<double>{0.1, 0.2} << "0.3";
    // 10000 sales of 1264.19 and one of 23.45: single precision ends near 1.26419e+07.
    QList<double> month(10000, 1264.19);
    month.append(23.45);
    QTest::newRow("a month of sales") << month << "12641923.45";
    // 16777216 is 2 to the 24th, where neighbouring single-precision values are at least 1 apart,
    // so each added cent would vanish in a float total.
    QTest::newRow("cents against millions") << QList<double>{16777216, 0.01, 0.01} << "16777216.02";
    QTest::newRow("gains and losses") << QList<double>{5.5, -2.25, -3.25} << "0";
    QTest::newRow("beyond a trillion") << QList<double>{2e15, 1} << "2e+15";
    QTest::newRow("infinite") << QList<double>{1, double(HUGE_VAL)} << "inf";
  }
  void moneySum() {
    QFETCH(QList<double>, amounts);
    QFETCH(QString, expected);
    MoneySum sum;
    for (const double amount : amounts) sum.Add(amount);
    QCOMPARE(MoneyText(sum.Value()), expected);
  }

  // Takes the same kinds of text as ReadAmount but keeps double precision: near 12.6 million
  // single precision moves in steps of 1 and would lose the 45 cents.
  void readDouble() {
    QCOMPARE(ReadDouble("12641923.45元"), 12641923.45);
    QCOMPARE(ReadDoubleUtf8("12641923.45"), 12641923.45);
    QCOMPARE(ReadDoubleUtf8(QStringLiteral("１２．５").toUtf8()), 12.5);
    QCOMPARE(ReadDoubleUtf8("abc"), 0.0);
  }

  // Zero parts are dropped from the end only: 14:00:00 is written to the hour and midnight as the
  // date alone, but 0:05 keeps its "0时" because the minutes follow it.
  void dateTimeText_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    const QDate day(2019, 1, 5);
    QTest::newRow("seconds") << QDateTime(day, QTime(9, 0, 7)) << "2019年1月5日9时0分7秒";
    QTest::newRow("midnight seconds") << QDateTime(day, QTime(0, 0, 7)) << "2019年1月5日0时0分7秒";
    QTest::newRow("minutes") << QDateTime(day, QTime(14, 30)) << "2019年1月5日14时30分";
    QTest::newRow("minutes after midnight") << QDateTime(day, QTime(0, 5)) << "2019年1月5日0时5分";
    QTest::newRow("hour") << QDateTime(day, QTime(14, 0)) << "2019年1月5日14时";
    QTest::newRow("midnight") << QDateTime(day, QTime(0, 0)) << "2019年1月5日";
  }
  void dateTimeText() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    QCOMPARE(DateTimeText(moment), expected);
    QCOMPARE(ReadDateTime(expected), moment);  // every written form reads back
  }

  // Unlike the number readers, this one needs the whole text to make sense: a stray character at
  // the end or a day that does not exist gives EarliestDateTime(), not a partial date.
  void readDateTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const QDate day(2019, 1, 5);
    QTest::newRow("chinese") << "2019年1月5日14时30分" << QDateTime(day, QTime(14, 30));
    QTest::newRow("iso") << "2019-01-05 14:30:00" << QDateTime(day, QTime(14, 30));
    QTest::newRow("slashes") << "2019/1/5" << QDateTime(day, QTime(0, 0));
    QTest::newRow("digits") << "20190105" << QDateTime(day, QTime(0, 0));
    QTest::newRow("full-width") << "２０１９年１月５日" << QDateTime(day, QTime(0, 0));
    QTest::newRow("seconds word") << "2019年1月5日9时0分7秒" << QDateTime(day, QTime(9, 0, 7));
    QTest::newRow("letters") << "abc" << EarliestDateTime();
    QTest::newRow("empty") << "" << EarliestDateTime();
    QTest::newRow("invalid day") << "2019-02-30" << EarliestDateTime();
    QTest::newRow("trailing text") << "2019-01-05 14:30:00x" << EarliestDateTime();
    // Near misses of the written form take the general reading.
    QTest::newRow("two-digit month and day") << "2019年01月05日" << QDateTime(day, QTime(0, 0));
    QTest::newRow("no seconds word") << "2019年1月5日9时0分7" << QDateTime(day, QTime(9, 0, 7));
    QTest::newRow("blank after the day word") << "2019年1月5日 14时" << EarliestDateTime();
    QTest::newRow("month without day") << "2019年1月" << EarliestDateTime();
    QTest::newRow("month 13") << "2019年13月5日" << EarliestDateTime();
    QTest::newRow("hour 25") << "2019年1月5日25时" << EarliestDateTime();
    QTest::newRow("two-digit year") << "19年1月5日" << EarliestDateTime();
    QTest::newRow("five-digit year") << "20190年1月5日" << EarliestDateTime();
    QTest::newRow("three-digit month") << "2019年123月5日" << EarliestDateTime();
    QTest::newRow("text after seconds") << "2019年1月5日9时0分7秒x" << EarliestDateTime();
    // The two bytes are the start of the three-byte character 年, as when a text is cut by bytes;
    // they decode to a replacement character, which is no date word.
    QTest::newRow("cut inside a word") << QString::fromUtf8("2019\xe5\xb9") << EarliestDateTime();
    QTest::newRow("February 29th of a common year") << "2019年2月29日" << EarliestDateTime();
    QTest::newRow("February 29th of a leap year") << "2020年2月29日" << QDateTime(QDate(2020, 2, 29), QTime(0, 0));
  }
  void readDateTime() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(ReadDateTime(text), expected);
    // The walks' readers without a time zone give the same day and time.
    QCOMPARE(ReadDate(text), expected.date());
    QCOMPARE(ReadDateUtf8(text.toUtf8()), expected.date());
    QCOMPARE(ReadDateAndTime(text).date, expected.date());
    QCOMPARE(ReadDateAndTime(text).time, expected.time());
  }

  // Fixes the value that stands for an unreadable date. A caller comparing dates sees it as a
  // real, very early moment, so it has to be checked for by value.
  void earliestIsYear100() { QCOMPARE(EarliestDateTime(), QDateTime(QDate(100, 1, 1), QTime(0, 0))); }

  // A separator closes the field before it, so an empty field in the middle is kept, while nothing
  // is added after a separator that ends the text. Hence the separator alone gives one empty field
  // and an empty text gives none.
  void splitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("trailing separator") << "a^&%$b^&%$" << QStringList{"a", "b"};
    QTest::newRow("empty middle") << "a^&%$^&%$b" << QStringList{"a", "", "b"};
    QTest::newRow("single") << "a" << QStringList{"a"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("separator only") << "^&%$" << QStringList{""};
  }
  void splitText() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(SplitText(text, "^&%$"), expected);
  }

  // Positions count from 0 in the whole text, also when the search starts later: from 2 the match
  // at 1 is passed over and 4 is returned. Case matters, and no match gives -1.
  void find() {
    QCOMPARE(Find("abcabc", "bc", 0), 1);
    QCOMPARE(Find("abcabc", "bc", 2), 4);
    QCOMPARE(Find("abc", "BC", 0), -1);
  }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(ValueTextTest)
#include "tst_value_text.moc"
