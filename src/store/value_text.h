#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The conversions between texts and numbers or date-times that every panel uses. Stored
// values, sums and the displayed precision of every total follow from these exact rules.
namespace store {

// Full-width ASCII forms, the ideographic space and a few signs become their one-byte forms.
QString HalfWidth(const QString &text);

// Leading decimal number as atof reads it, kept in single precision; 0 when there is none.
float ReadAmount(const QString &text);
// Same reading kept in double precision (sort keys, money summed without single precision).
double ReadDouble(const QString &text);
double ReadDoubleUtf8(QByteArrayView utf8);
// Leading integer as atoi reads it (fraction cut off); clamped to the 32-bit range.
int ReadInteger(const QString &text);
// A sum or difference of quantities kept to the 32-bit range, as ReadInteger keeps a typed
// one, instead of wrapping round to the other sign.
int ClampToInteger(qint64 value);
// Whether a text holds an amount the books can keep: not when it reads as infinity in single
// precision (1e39, 1e308), nor when it is what NumberText prints for an infinite or undefined
// result ("inf", "-nan"), which reads back as 0. Either would make every total it joins wrong.
bool IsFiniteAmount(const QString &text);

// The same readings of a stored cell's UTF-8 bytes (Cells::Utf8), without making a text
// first: ReadAmountUtf8(b) == ReadAmount(QString::fromUtf8(b)).
float ReadAmountUtf8(QByteArrayView utf8);
int ReadIntegerUtf8(QByteArrayView utf8);
// The bytes of an ASCII cell that QString::mid(position, length) would give of its text.
QByteArrayView MidBytes(QByteArrayView ascii, qsizetype position, qsizetype length);

int Truncate(double x);
// Half away from zero to n decimal places; n may be 0 or negative.
double RoundTo(double x, int n);

QString NumberText(double x);      // "%.13g"
QString ShortNumberText(float a);  // "%.6g" of an amount
QString IntegerText(qint64 k);

// Money added up exactly, in thousandths of a yuan: cents and the three decimals of a
// purchase subtotal add without the loss of single precision, so a month's sales of
// 12641923.45 total 12641923.45 and 0.1 + 0.2 totals 0.3. Every money total is summed here.
class MoneySum {
 public:
  // An amount beyond what thousandths hold (or infinite) makes the whole sum a plain double.
  void Add(double amount);
  double Value() const;

 private:
  qint64 m_thousandths = 0;
  double m_plain = 0;
  bool m_exact = true;
};

// A money total in full: no exponent, no rounding to six digits, at most three decimals,
// trailing zeros dropped (12641923.45, 123456.78, 27.5, 3.704, 0). The text of every total
// the shop reads against its cash; amounts beyond a trillion fall back to NumberText.
QString MoneyText(double amount);
// An amount to the cent with both decimals, as a price tag reads (1.50, 10.00, -0.30).
QString CentsText(double amount);

// 2019年1月5日14时30分 and its shorter forms.
QString DateTimeText(const QDateTime &d);
// Reads the forms DateTimeText writes and 2019-01-05 14:30:00, 2019/1/5, 20190105;
// anything else gives EarliestDateTime().
QDateTime ReadDateTime(const QString &text);
QDateTime EarliestDateTime();
// The date and the time of day ReadDateTime reads, apart: no time zone is looked up, which
// matters in a walk over many rows.
struct DateAndTime {
  QDate date;
  QTime time;
};
DateAndTime ReadDateAndTime(const QString &text);
// The day alone.
QDate ReadDate(const QString &text);
// The same of a stored cell's UTF-8 bytes (Cells::Utf8): ReadDate of its text.
QDate ReadDateUtf8(QByteArrayView utf8);

// Pieces ending at each separator, empty ones included; a non-empty rest is the last piece.
QStringList SplitText(const QString &text, const QString &separator);
// First position at or after start where part occurs, case-sensitive; -1 for none.
int Find(const QString &text, const QString &part, int start = 0);

}  // namespace store
