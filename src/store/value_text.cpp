/*
 * Converts texts into numbers and date-times and back, giving fixed values instead of errors for
 * what cannot be read. The number readers get plain bytes from NumberBytes, take the number at the
 * front and give 0 when there is none. The date readers first try the exact form DateTimeText
 * writes and hand other texts to ReadDateAndTime; what that cannot read either becomes the
 * earliest date. The UTF-8 variants follow the same two paths and build a QString only when the
 * quick one fails. MoneySum alone keeps state between calls.
 */
#include "store/value_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "store/text_encoding.h"

namespace store {

namespace {

// Folds full-width forms on the GB18030 bytes, where the rule is defined. The walk keeps
// to character boundaries: one byte below 0x80, four when the second byte is a digit
// (GB18030's four-byte form), two otherwise.
QByteArray HalfWidthBytes(const QByteArray &in) {
  QByteArray out;
  out.reserve(in.size());
  const int n = int(in.size());
  for (int i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(in[i]);
    // A lead byte with nothing after it is copied as it is, so in[i + 1] is not read past the end.
    if (b < 0x80 || i + 1 >= n) {
      out.append(char(b));
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(in[i + 1]);
    if (c >= 0x30 && c <= 0x39) {
      // mid stops at the end of the bytes, so a cut-off four-byte form is copied as far as it goes
      // and the step of 4 then ends the loop.
      out.append(in.mid(i, 4));
      i += 4;
      continue;
    }
    // In row A3 the plain character is the second byte less 0x80: A3 B5 becomes 0x35, the digit 5.
    if (b == 0xA3 && c >= 0xA1 && c <= 0xFE) {
      out.append(char(c - 0x80));
    } else if (b == 0xA1 && c == 0xA1) {
      out.append(' ');
    } else if (b == 0xA1 && c == 0xAB) {
      out.append('~');
    } else if (b == 0xA1 && (c == 0xEE || c == 0xEF)) {
      out.append('*');
    } else {
      out.append(char(b));
      out.append(char(c));
    }
    i += 2;
  }
  return out;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number (sign, digits, optional point and fraction, optional
// exponent) after white space, as atof would take it; empty when there is none.
std::string_view LeadingNumber(const char *p, const char *end) {
  while (p < end && IsSpace(*p)) ++p;
  const char *start = p;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char *digits = p;
  while (p < end && IsDigit(*p)) ++p;
  // A digit is needed on at least one side of the point, so ".5" and "5." are numbers while a lone
  // sign or point is not.
  bool any = p > digits;
  if (p < end && *p == '.') {
    ++p;
    const char *frac = p;
    while (p < end && IsDigit(*p)) ++p;
    any = any || p > frac;
  }
  if (!any) return {};
  if (p < end && (*p == 'e' || *p == 'E')) {
    // The exponent is scanned with q and taken only when it has a digit: "1e5" is read whole,
    // "1e+" stops after the 1.
    const char *q = p + 1;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char *exp = q;
    while (q < end && IsDigit(*q)) ++q;
    if (q > exp) p = q;
  }
  return std::string_view(start, size_t(p - start));
}

// The bytes the number readers work on: the GB18030 form with full-width signs folded.
// Stored amounts, quantities and dates are short ASCII texts, whose folded form is the text
// itself; they are copied to the caller's buffer instead of going through the encoder.
class NumberBytes {
 public:
  explicit NumberBytes(const QString &text) {
    const qsizetype n = text.size();
    // A longer text, or one with a unit of 0x80 or more, falls through to the folding below;
    // whatever was already copied to the buffer is then ignored.
    if (n <= qsizetype(sizeof m_buffer)) {
      const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
      qsizetype i = 0;
      for (; i < n && units[i] < 0x80; ++i) m_buffer[i] = char(units[i]);
      if (i == n) {
        m_begin = m_buffer;
        m_end = m_buffer + n;
        return;
      }
    }
    m_folded = HalfWidthBytes(ToGb18030(text));
    m_begin = m_folded.constData();
    m_end = m_begin + m_folded.size();
  }
  // Stored UTF-8: ASCII bytes are their own folded form and are read in place.
  explicit NumberBytes(QByteArrayView utf8) {
    // In this case m_begin points into the caller's bytes, which must outlive the object.
    if (IsAscii(utf8)) {
      m_begin = utf8.data();
      m_end = m_begin + utf8.size();
      return;
    }
    m_folded = HalfWidthBytes(ToGb18030(QString::fromUtf8(utf8)));
    m_begin = m_folded.constData();
    m_end = m_begin + m_folded.size();
  }
  const char *begin() const { return m_begin; }
  const char *end() const { return m_end; }

 private:
  char m_buffer[48];
  QByteArray m_folded;
  // These point into m_buffer, m_folded or the caller's bytes. A member-wise copy would still
  // point into the first object's buffer, so the readers take NumberBytes by reference.
  const char *m_begin = nullptr;
  const char *m_end = nullptr;
};

}  // namespace

QString HalfWidth(const QString &text) {
  // ASCII and the common ideographs (two GB18030 bytes outside the symbol rows) are left
  // as they are, so the usual texts skip the round trip through GB18030.
  const bool unchanged = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return c.unicode() < 0x80 || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5);
  });
  if (unchanged) return text;
  return FromGb18030(HalfWidthBytes(ToGb18030(text)));
}

namespace {
double ReadDoubleOf(const NumberBytes &bytes) {
  const std::string_view number = LeadingNumber(bytes.begin(), bytes.end());
  if (number.empty()) return 0.0;
  const char *first = number.data();
  bool negative = false;
  // from_chars accepts no leading plus, so the sign is taken off here and applied to the result.
  if (*first == '+' || *first == '-') {
    negative = *first == '-';
    ++first;
  }
  double value = 0.0;
  const auto result =
      std::from_chars(first, number.data() + number.size(), value, std::chars_format::general);
  // from_chars leaves value untouched when the number is out of range, so the sign of the exponent
  // decides: 1e400 becomes infinity, 1e-400 becomes 0. The character after the e exists, because
  // LeadingNumber keeps an e only with digits behind it.
  if (result.ec == std::errc::result_out_of_range) {
    // atof gives HUGE_VAL on overflow and 0 on underflow.
    const bool huge = number.find_first_of("eE") != std::string_view::npos &&
                      number[number.find_first_of("eE") + 1] != '-';
    value = huge ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

double ReadDouble(const QString &text) { return ReadDoubleOf(NumberBytes(text)); }

double ReadDoubleUtf8(QByteArrayView utf8) { return ReadDoubleOf(NumberBytes(utf8)); }

float ReadAmount(const QString &text) { return static_cast<float>(ReadDouble(text)); }

float ReadAmountUtf8(QByteArrayView utf8) {
  return static_cast<float>(ReadDoubleOf(NumberBytes(utf8)));
}

namespace {
int ReadIntegerOf(const NumberBytes &bytes) {
  const char *p = bytes.begin();
  const char *end = bytes.end();
  while (p < end && IsSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  long long value = 0;
  while (p < end && IsDigit(*p)) {
    value = value * 10 + (*p - '0');
    // Holding value at 2147483648 keeps a long run of digits from overflowing long long, yet
    // leaves room for INT_MIN: "-3000000000" ends as -2147483648 and "3000000000" as 2147483647.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    ++p;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}
}  // namespace

int ReadInteger(const QString &text) { return ReadIntegerOf(NumberBytes(text)); }

int ReadIntegerUtf8(QByteArrayView utf8) { return ReadIntegerOf(NumberBytes(utf8)); }

// Position and length must not be negative. The result is a view into the caller's bytes, cut
// short where the cell ends; bytes and characters agree only because the cell is ASCII.
QByteArrayView MidBytes(QByteArrayView ascii, qsizetype position, qsizetype length) {
  if (position >= ascii.size()) return {};
  return ascii.sliced(position, std::min(length, ascii.size() - position));
}

int ClampToInteger(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

bool IsFiniteAmount(const QString &text) {
  static const QStringList printed = {QStringLiteral("inf"), QStringLiteral("-inf"),
                                      QStringLiteral("nan"), QStringLiteral("-nan")};
  // The printed forms are compared as whole texts, because ReadAmount finds no number in them and
  // would give a finite 0. Other texts without a number also read as 0 and pass.
  return !printed.contains(text) && std::isfinite(ReadAmount(text));
}

int Truncate(double x) {
  // NaN compares false with both limits, so it needs its own test. The limits come before the cast
  // because converting a double outside the int range is undefined; inside it the fraction is
  // dropped, -3.9 giving -3.
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return static_cast<int>(x);
}

double RoundTo(double x, int n) {
  if (x == 0.0) return 0.0;
  // Working on the magnitude and restoring the sign at the end is what sends halves away from
  // zero: -2.5 becomes -3. A negative n rounds whole places, so 1250 with n = -2 goes through 12.5
  // and 13 to 1300.
  const double m = std::fabs(x);
  double s = m;
  if (n > 0) s = m * std::pow(10.0, n);
  if (n < 0) s = m / std::pow(10.0, -n);
  // The small addition lifts halves that binary fractions leave just short. 1.005 * 100 comes out
  // slightly under 100.5; with the addition it rounds to 101, giving 1.01 instead of 1.00.
  const double shifted = s + 0.000000000001;
  const double i = std::floor(shifted);
  const double f = shifted - i;
  const double r = f >= 0.5 ? i + 1 : i;
  double result = r;
  if (n > 0) result = r / std::pow(10.0, n);
  if (n < 0) result = r * std::pow(10.0, -n);
  return x < 0 ? -result : result;
}

namespace {
QString GeneralText(double x, int precision) {
  char buffer[64];
  // to_chars writes no terminating zero, so the length is taken from result.ptr. It also ignores
  // the locale, which keeps the decimal point a point.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, precision);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}
}  // namespace

QString NumberText(double x) { return GeneralText(x, 13); }

QString ShortNumberText(float a) { return GeneralText(static_cast<double>(a), 6); }

QString IntegerText(qint64 k) { return QString::number(k); }

namespace {
// Below a trillion yuan an amount in thousandths stays far inside the whole numbers a double
// holds exactly (2^53), so the rounding to thousandths loses nothing; beyond it the plain
// double is all there is.
constexpr double MoneyLimit = 1e12;

bool FitsThousandths(double amount) { return std::isfinite(amount) && std::fabs(amount) < MoneyLimit; }
}  // namespace

void MoneySum::Add(double amount) {
  // The plain sum runs along even while the exact one is in use, since a later amount may make
  // Value fall back to it and it must then hold every earlier amount.
  m_plain += amount;
  if (!FitsThousandths(amount)) {
    m_exact = false;
    return;
  }
  m_thousandths += std::llround(amount * 1000.0);
  // The running total has to stay within the limit too, not just each amount. Once m_exact is
  // false nothing sets it back.
  if (!FitsThousandths(double(m_thousandths) / 1000.0)) m_exact = false;
}

double MoneySum::Value() const {
  if (!m_exact) return m_plain;
  return double(m_thousandths) / 1000.0;
}

QString CentsText(double amount) {
  const double cents = RoundTo(amount, 2);
  // RoundTo turns -0.001 into minus zero; the comparison replaces it with plain zero, so the text
  // carries no minus sign.
  return QString::number(cents == 0 ? 0.0 : cents, 'f', 2);
}

QString MoneyText(double amount) {
  if (!FitsThousandths(amount)) return NumberText(amount);
  const qint64 thousandths = std::llround(amount * 1000.0);
  // The sign is written separately because the whole part alone would lose it: -0.3 is -300
  // thousandths, whose whole part is 0. An amount that rounds to no thousandths, such as -0.0004,
  // reads as "0".
  const qint64 magnitude = thousandths < 0 ? -thousandths : thousandths;
  QString text = thousandths < 0 ? QStringLiteral("-") : QString();
  text += QString::number(magnitude / 1000);
  qint64 fraction = magnitude % 1000;
  if (fraction != 0) {
    // Each dropped zero also shortens the padded width, which keeps zeros right after the point:
    // 27.05 leaves 050, then 5 in two places, and reads "27.05".
    int places = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, places, 10, QLatin1Char('0'));
  }
  return text;
}

QString DateTimeText(const QDateTime &d) {
  const QDate date = d.date();
  const QTime time = d.time();
  QString text = QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
  // The smallest part that is not zero decides how far the text goes, and the parts above it are
  // written even when zero: five seconds past midnight gives 0时0分5秒, midnight itself only the
  // date. The readers depend on this, as they take the parts in order.
  if (time.second() != 0) {
    text += QStringLiteral("%1时%2分%3秒").arg(time.hour()).arg(time.minute()).arg(time.second());
  } else if (time.minute() != 0) {
    text += QStringLiteral("%1时%2分").arg(time.hour()).arg(time.minute());
  } else if (time.hour() != 0) {
    text += QStringLiteral("%1时").arg(time.hour());
  }
  return text;
}

namespace {

// Stands for an unreadable text as well as for this very day, so callers cannot tell the two
// apart. The readers refuse years below 100, so no date they give lies before it.
DateAndTime EarliestDateAndTime() { return {QDate(100, 1, 1), QTime(0, 0, 0)}; }

}  // namespace

QDateTime EarliestDateTime() {
  const DateAndTime earliest = EarliestDateAndTime();
  return QDateTime(earliest.date, earliest.time);
}

namespace {

// The form DateTimeText writes (2019年1月5日, 2019年1月5日14时30分 ...), read without the
// general reader's width folding; nullopt for any other text, which the general reader takes.
std::optional<DateAndTime> ReadWrittenDateTime(const QString &text) {
  static constexpr char16_t Words[6] = {u'年', u'月', u'日', u'时', u'分', u'秒'};
  static constexpr int Widths[6] = {4, 2, 2, 2, 2, 2};
  const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
  const char16_t *end = p + text.size();
  int parts[6] = {0, 0, 0, 0, 0, 0};
  int part = 0;
  for (; part < 6 && p < end; ++part) {
    int digits = 0;
    int value = 0;
    while (p < end && digits < Widths[part] && *p >= u'0' && *p <= u'9') {
      value = value * 10 + (*p - u'0');
      ++p;
      ++digits;
    }
    // Each part needs its own word behind it. "20190105" stops here after 2019 and goes to the
    // general reader.
    if (digits == 0 || p == end || *p != Words[part]) return std::nullopt;
    parts[part] = value;
    ++p;
  }
  if (p != end || part < 3) return std::nullopt;
  const QDate date(parts[0], parts[1], parts[2]);
  const QTime time(parts[3], parts[4], parts[5]);
  // The form matched but names no real day or time, such as 2019年2月30日. The earliest date is
  // returned as a result, not nullopt, so the general reader is not tried again for it.
  if (!date.isValid() || !time.isValid() || parts[0] < 100) return EarliestDateAndTime();
  return DateAndTime{date, time};
}

// ReadWrittenDateTime of the UTF-8 bytes of a text, without making the text: the same
// digits and words, each word its three UTF-8 bytes.
std::optional<DateAndTime> ReadWrittenDateTimeUtf8(QByteArrayView utf8) {
  static constexpr const char *Words[6] = {"年", "月", "日", "时", "分", "秒"};
  static constexpr int Widths[6] = {4, 2, 2, 2, 2, 2};
  const char *p = utf8.data();
  const char *end = p + utf8.size();
  int parts[6] = {0, 0, 0, 0, 0, 0};
  int part = 0;
  for (; part < 6 && p < end; ++part) {
    int digits = 0;
    int value = 0;
    while (p < end && digits < Widths[part] && *p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      ++p;
      ++digits;
    }
    // The length is tested before memcmp so that a cell ending inside a word is not read past its
    // end. The comparison relies on the literals above being compiled as UTF-8.
    if (digits == 0 || end - p < 3 || std::memcmp(p, Words[part], 3) != 0) return std::nullopt;
    parts[part] = value;
    p += 3;
  }
  if (p != end || part < 3) return std::nullopt;
  const QDate date(parts[0], parts[1], parts[2]);
  const QTime time(parts[3], parts[4], parts[5]);
  if (!date.isValid() || !time.isValid() || parts[0] < 100) return EarliestDateAndTime();
  return DateAndTime{date, time};
}

}  // namespace

QDate ReadDateUtf8(QByteArrayView utf8) {
  if (const std::optional<DateAndTime> written = ReadWrittenDateTimeUtf8(utf8)) return written->date;
  return ReadDate(QString::fromUtf8(utf8));
}

QDateTime ReadDateTime(const QString &text) {
  const DateAndTime read = ReadDateAndTime(text);
  return QDateTime(read.date, read.time);
}

QDate ReadDate(const QString &text) { return ReadDateAndTime(text).date; }

DateAndTime ReadDateAndTime(const QString &input) {
  if (const std::optional<DateAndTime> written = ReadWrittenDateTime(input)) return *written;
  const QString text = HalfWidth(input);
  const int n = int(text.size());
  int pos = 0;
  int parts[6] = {0, 0, 0, 0, 0, 0};
  const int widths[6] = {4, 2, 2, 2, 2, 2};
  const QString words[6] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                            QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
  auto isSign = [](QChar c) {
    return c == u'-' || c == u'.' || c == u'/' || c == u':';
  };
  // Separators are optional because the widths end each part: "20190105" is cut into 2019, 01 and
  // 05. Parts the text does not reach stay 0, so a date alone means midnight, while a missing
  // month or day fails the validity test at the end.
  for (int part = 0; part < 6; ++part) {
    if (pos >= n) {
      if (part == 0) return EarliestDateAndTime();
      break;  // missing parts at the end count as 0
    }
    int digits = 0;
    int value = 0;
    while (pos < n && digits < widths[part] && text[pos].isDigit() && text[pos].unicode() < 128) {
      value = value * 10 + (text[pos].unicode() - '0');
      ++pos;
      ++digits;
    }
    // Just one separator is skipped after a part, so a second one, as in two blanks after the day,
    // arrives here without a digit and the whole text is refused.
    if (digits == 0) return EarliestDateAndTime();
    parts[part] = value;
    if (pos >= n) break;
    if (part == 5) {
      if (text[pos] == words[5][0]) ++pos;
      // After the seconds only their own word may follow; any further character makes the text
      // unreadable.
      if (pos != n) return EarliestDateAndTime();
      break;
    }
    // One separator after the part: a sign or the part's own word; after the day also a blank.
    if (isSign(text[pos]) || text[pos] == words[part][0] || (part == 2 && text[pos] == u' ')) {
      ++pos;
    }
  }
  const QDate date(parts[0], parts[1], parts[2]);
  const QTime time(parts[3], parts[4], parts[5]);
  if (!date.isValid() || !time.isValid() || parts[0] < 100) return EarliestDateAndTime();
  return {date, time};
}

QStringList SplitText(const QString &text, const QString &separator) {
  QStringList pieces;
  // An empty separator would be found at the same place again and again without from moving on, so
  // the text is returned as one piece.
  if (separator.isEmpty()) {
    if (!text.isEmpty()) pieces.append(text);
    return pieces;
  }
  int from = 0;
  while (true) {
    const int at = int(text.indexOf(separator, from));
    if (at < 0) break;
    pieces.append(text.mid(from, at - from));
    from = at + int(separator.size());
  }
  // A separator at the very end leaves no empty last piece: "a,b," gives a and b, while "a,,b"
  // keeps the empty middle one.
  if (from < text.size()) pieces.append(text.mid(from));
  return pieces;
}

int Find(const QString &text, const QString &part, int start) {
  // indexOf would count a negative start from the end of the text.
  if (start < 0) start = 0;
  return int(text.indexOf(part, start, Qt::CaseSensitive));
}

}  // namespace store
