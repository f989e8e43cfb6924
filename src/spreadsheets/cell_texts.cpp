/*
 * Turns the stored values of spreadsheet cells into the text a user would read. A cell's number
 * format is first classed as a NumberKind, by its built-in id or its written code; SerialText then
 * uses that kind to print a serial as a day, a clock time, both or an elapsed span, while
 * NumberText writes plain numbers out in full. None of the functions keeps state between calls.
 * Input that can't be read is answered in two ways: NumberText and IsoDateText give back the
 * trimmed text, SerialText an empty one.
 */
#include "spreadsheets/cell_texts.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace spreadsheets {

namespace {

// The last day a spreadsheet shows as a date (9999-12-31 in the 1900 system).
constexpr qint64 LastSerialDay = 2958465;

// mid() stops at the end of the code, so a rest shorter than the marker simply fails to match.
bool IsAmPm(const QString &code, qsizetype i) {
  return code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0;
}

bool IsAP(const QString &code, qsizetype i) {
  return code.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0;
}

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects less than a full day: QTime wraps at midnight, so SerialText moves 86400 seconds into
// the day count before calling this.
QString TimeOfDay(qint64 seconds) {
  return QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

// The 1900 system counts 1900-02-29, a day that never was, so serials from 61 on are one day
// later than a plain count from 1899-12-31 gives.
QString SerialDate(qint64 days, bool dates1904) {
  // The 1904 system starts at day 0 and has no phantom leap day, so plain addition is enough.
  if (dates1904) return QDate(1904, 1, 1).addDays(days).toString(Qt::ISODate);
  // Serials 0 and 60 have no real calendar day, so QDate can't produce them and their texts are
  // written out. Around the gap, 59 counts from 1899-12-31 to 1900-02-28 and 61 counts from
  // 1899-12-30 to 1900-03-01.
  if (days == 0) return QStringLiteral("1900-01-00");
  if (days == 60) return QStringLiteral("1900-02-29");
  const QDate start = days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
  return start.addDays(days).toString(Qt::ISODate);
}

}  // namespace

NumberKind BuiltInFormatKind(int formatId) {
  if ((formatId >= 14 && formatId <= 17) || (formatId >= 27 && formatId <= 31) || formatId == 36 ||
      (formatId >= 50 && formatId <= 54) || formatId == 57 || formatId == 58) {
    return NumberKind::Date;
  }
  if ((formatId >= 18 && formatId <= 21) || (formatId >= 32 && formatId <= 35) || formatId == 45 ||
      formatId == 47 || formatId == 55 || formatId == 56) {
    return NumberKind::Time;
  }
  if (formatId == 22) return NumberKind::DateTime;
  if (formatId == 46) return NumberKind::Duration;
  // An id in none of the lists counts as a plain number, so its value is shown as stored instead
  // of as a made-up date.
  return NumberKind::Number;
}

// Walks the code once, stepping over everything that is shown literally, and notes which date and
// time letters remain. In yyyy"年"m"月" the quoted parts are skipped, y and m are noted, and the
// result is Date.
NumberKind FormatCodeKind(const QString &code) {
  bool year = false, month = false, day = false, hour = false, second = false, elapsed = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u';') break;  // only the first section decides, as for positive numbers
    if (c == u'"') {
      const qsizetype close = code.indexOf(u'"', i + 1);
      // An unclosed quote or bracket ends the scan; the letters seen up to there decide.
      if (close < 0) break;
      i = close;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;  // an escaped, padding or filling character is shown, not read
    } else if (c == u'[') {
      const qsizetype close = code.indexOf(u']', i + 1);
      if (close < 0) break;
      const QString inner = code.mid(i + 1, close - i - 1).toLower();
      // [h]:mm counts hours past a day; anything else in brackets is a colour, a locale or
      // a condition.
      if (!inner.isEmpty() && (inner.count(inner[0]) == inner.size()) &&
          (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's')) {
        elapsed = true;
      }
      i = close;
    } else if (IsAmPm(code, i)) {
      // Four here and one from the loop step over the whole marker; otherwise its M would be noted
      // as a month.
      i += 4;
    } else if (IsAP(code, i)) {
      i += 2;
    } else {
      switch (c.toLower().unicode()) {
        case u'y':
          year = true;
          break;
        case u'm':
          month = true;
          break;
        case u'd':
          day = true;
          break;
        case u'h':
          hour = true;
          break;
        case u's':
          second = true;
          break;
        default:
          break;
      }
    }
  }
  // Tested first because [h]:mm also sets month through its mm.
  if (elapsed) return NumberKind::Duration;
  // So mm:ss is Time, yyyy-mm is Date, and yyyy-mm-dd hh:mm is DateTime.
  const bool time = hour || second;
  // An m among hours or seconds is minutes; otherwise a month.
  const bool date = year || day || (month && !time);
  if (date && time) return NumberKind::DateTime;
  if (date) return NumberKind::Date;
  if (time) return NumberKind::Time;
  return NumberKind::Number;
}

QString NumberText(const QString &stored) {
  const QString text = stored.trimmed();
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return text;
  if (value == 0) return QStringLiteral("0");
  // Every whole number below 2^53 is held exactly: a barcode keeps all its digits.
  constexpr double ExactWholeLimit = 9007199254740992.0;
  // The limit also keeps the cast within qint64. 6.9012345678920E+12 leaves here as 6901234567892.
  if (std::fabs(value) < ExactWholeLimit && value == std::trunc(value)) {
    return QString::number(static_cast<qint64>(value));
  }
  // Fifteen digits are what a spreadsheet shows of a number; past them lie the binary
  // fraction's remains (0.1 + 0.2 is stored as 0.30000000000000004 and shown as 0.3).
  const QString scientific = QString::number(value, 'e', 14);  // -d.dddddddddddddde±XX
  const qsizetype e = scientific.indexOf(u'e');
  const bool negative = scientific.startsWith(u'-');
  QString digits = scientific.left(e).remove(u'-').remove(u'.');
  const int exponent = scientific.mid(e + 1).toInt();
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
  // digits has its point after the first digit, shifted by exponent. 0.00125 gives 125 and -3, so
  // two zeros go before the digits; 1.5e20 gives 15 and 20, so nineteen zeros follow; 12.5 gives
  // 125 and 1, so the point goes after the second digit.
  QString plain;
  if (exponent < 0) {
    plain = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
  } else if (exponent + 1 >= digits.size()) {
    plain = digits + QString(exponent + 1 - digits.size(), u'0');
  } else {
    plain = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
  }
  return negative ? u'-' + plain : plain;
}

QString SerialText(const QString &stored, NumberKind kind, bool dates1904) {
  bool ok = false;
  const double serial = stored.trimmed().toDouble(&ok);
  // The upper bound lets the last day keep its time of day: 2958465.5 passes, 2958466 does not.
  if (!ok || !std::isfinite(serial) || serial < 0 || serial >= LastSerialDay + 1) return QString();
  if (kind == NumberKind::Duration) {
    // The span is rounded once, as whole seconds, and then divided, so the fields can't disagree.
    // 1.5 days are 129600 seconds, shown as 36:00:00; hours are neither padded nor wrapped at 24.
    const qint64 total = std::llround(serial * 86400);
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
  }
  qint64 days = static_cast<qint64>(std::floor(serial));
  qint64 seconds = std::llround((serial - static_cast<double>(days)) * 86400);
  // Rounding can fill up the day: 1.999999 leaves 86399.9 seconds, which round to 86400 and become
  // day 2 at 00:00:00.
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  switch (kind) {
    case NumberKind::Date:
      return SerialDate(days, dates1904);
    case NumberKind::Time:
      return TimeOfDay(seconds);
    case NumberKind::DateTime:
      return SerialDate(days, dates1904) + u' ' + TimeOfDay(seconds);
    // Duration has returned above, so this is reached for Number, which has no date form.
    default:
      return QString();
  }
}

QString IsoDateText(const QString &stored) {
  const QString text = stored.trimmed();
  const qsizetype t = text.indexOf(u'T');
  const QDate date = QDate::fromString(t < 0 ? text : text.left(t), Qt::ISODate);
  if (!date.isValid()) return text;
  if (t < 0) return date.toString(Qt::ISODate);
  // The written wall-clock time as it stands, whatever zone follows it.
  QString clock = text.mid(t + 1);
  const qsizetype zone = clock.indexOf(QRegularExpression(QStringLiteral("[Zz+-]")));
  // Only the part after the T is searched, so the hyphens of the date don't count as a zone.
  // 2027-01-03T14:30:05+08:00 keeps 14:30:05, with no conversion to another zone.
  if (zone >= 0) clock.truncate(zone);
  const QTime time = QTime::fromString(clock, Qt::ISODateWithMs);
  // With an unreadable time the whole text is returned, so the date is not shown as if it were
  // complete.
  if (!time.isValid()) return text;
  return date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QString UnescapedText(const QString &stored) {
  if (!stored.contains(QLatin1String("_x"))) return stored;
  QString text;
  text.reserve(stored.size());
  for (qsizetype i = 0; i < stored.size(); ++i) {
    // An escape is seven characters long, such as _x000D_, and its last one must still lie inside
    // the text.
    if (stored[i] == u'_' && i + 6 < stored.size() && stored[i + 1] == u'x' &&
        stored[i + 6] == u'_') {
      const QString hex = stored.mid(i + 2, 4);
      // The digits are checked one by one because toUShort is looser about what it takes for a
      // number.
      bool ok = std::all_of(hex.begin(), hex.end(), [](QChar c) { return IsHexDigit(c); });
      const ushort code = ok ? hex.toUShort(&ok, 16) : 0;
      if (ok) {
        text += QChar(code);
        // Together with the loop's step this passes the whole escape, and the character put in is
        // not read again: _x005F_x000D_ becomes the literal text _x000D_.
        i += 6;
        continue;
      }
    }
    text += stored[i];
  }
  return text;
}

}  // namespace spreadsheets
