#include "scale/scale_frame.h"

#include <QRegularExpression>

namespace scale {

namespace {

// Longer than any frame: bytes without a line end beyond this are noise, and only the tail,
// which may begin a frame, is kept.
constexpr qsizetype LongestLine = 64;

qint64 PowerOfTen(qsizetype n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A weight text ("0001.235") in its unit as whole grams, half a gram away from zero.
qint64 GramsOf(bool negative, const QString &number, const QString &unit) {
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? number : number.left(point);
  const QString fraction = point < 0 ? QString() : number.mid(point + 1);
  const qint64 scale = PowerOfTen(fraction.size());
  const qint64 mantissa = whole.toLongLong() * scale + (fraction.isEmpty() ? 0 : fraction.toLongLong());
  qint64 numerator = mantissa;
  qint64 denominator = scale;
  const QString u = unit.toLower();
  if (u == QLatin1String("kg")) {
    numerator *= 1000;
  } else if (u == QLatin1String("lb")) {
    numerator *= 45359237;  // 1 lb = 453.59237 g exactly
    denominator *= 100000;
  }
  const qint64 grams = (numerator + denominator / 2) / denominator;
  return negative ? -grams : grams;
}

// At most six digits before the point and four after: a frame of a weighing scale, and far
// inside what whole grams hold.
const QString WeightPattern =
    QStringLiteral("([+-]?)\\s*([0-9]{1,6}(?:\\.[0-9]{1,4})?)\\s*(kg|g|lb)");

ScaleReading Reading(const QRegularExpressionMatch &m, int first, bool stable) {
  ScaleReading reading;
  reading.grams = GramsOf(m.captured(first) == QLatin1String("-"), m.captured(first + 1),
                          m.captured(first + 2));
  reading.stable = stable;
  return reading;
}

}  // namespace

QList<FrameFormat> FrameFormats() { return {FrameFormat::StatusAndWeight, FrameFormat::WeightOnly}; }

QString FrameFormatCaption(FrameFormat format) {
  switch (format) {
    case FrameFormat::StatusAndWeight:
      return QStringLiteral("ST,GS,+0001.235kg（带稳定标志）");
    case FrameFormat::WeightOnly:
      return QStringLiteral("+0001.235kg（只有重量，连续3次相同算稳定）");
  }
  return {};
}

QString FrameFormatKey(FrameFormat format) {
  switch (format) {
    case FrameFormat::StatusAndWeight:
      return QStringLiteral("状态和重量");
    case FrameFormat::WeightOnly:
      return QStringLiteral("只有重量");
  }
  return {};
}

std::optional<FrameFormat> FrameFormatOfKey(const QString &key) {
  for (const FrameFormat format : FrameFormats()) {
    if (FrameFormatKey(format) == key) return format;
  }
  return std::nullopt;
}

FrameReader::FrameReader(FrameFormat format) : m_format(format) {}

QList<ScaleReading> FrameReader::Feed(QByteArrayView bytes) {
  QList<ScaleReading> readings;
  m_pending.append(bytes);
  for (;;) {
    qsizetype end = -1;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
      if (m_pending[i] == '\r' || m_pending[i] == '\n') {
        end = i;
        break;
      }
    }
    if (end < 0) break;
    const QByteArray line = m_pending.left(end);
    m_pending.remove(0, end + 1);
    if (line.isEmpty()) continue;  // the LF of a CR LF
    const bool cut = m_lineCut;
    m_lineCut = false;
    if (cut && m_format == FrameFormat::WeightOnly) continue;
    if (const std::optional<ScaleReading> reading = ReadLine(line)) readings.append(*reading);
  }
  if (m_pending.size() > LongestLine) {
    m_pending.remove(0, m_pending.size() - LongestLine);
    m_lineCut = true;
  }
  return readings;
}

std::optional<ScaleReading> FrameReader::ReadLine(QByteArrayView line) {
  const QString text = QString::fromLatin1(line.data(), line.size());
  if (m_format == FrameFormat::StatusAndWeight) {
    // The last frame of the line that runs to its end: noise or a cut frame before it is
    // passed over.
    static const QRegularExpression frame(
        QStringLiteral("(ST|US)\\s*,\\s*[A-Z]{2}\\s*,\\s*") + WeightPattern + QStringLiteral("\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression overload(QStringLiteral("OL\\s*,\\s*[A-Z]{2}\\s*,[^,]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = frame.match(text);
    if (m.hasMatch()) return Reading(m, 2, m.captured(1).compare(QLatin1String("ST"), Qt::CaseInsensitive) == 0);
    if (overload.match(text).hasMatch()) {
      ScaleReading reading;
      reading.overload = true;
      return reading;
    }
    return std::nullopt;
  }
  // A bare weight must be the whole line (blanks and STX/ETX around it): a weight found inside
  // noise could be a cut one ("35kg" of "+0001.235kg").
  static const QRegularExpression weight(
      QStringLiteral("^[\\x02\\s]*") + WeightPattern + QStringLiteral("[\\x03\\s]*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = weight.match(text);
  if (!m.hasMatch()) {
    m_lastGrams.reset();
    m_repeats = 0;
    return std::nullopt;
  }
  ScaleReading reading = Reading(m, 1, false);
  m_repeats = m_lastGrams == reading.grams ? m_repeats + 1 : 1;
  m_lastGrams = reading.grams;
  reading.stable = m_repeats >= StableRepeats;
  return reading;
}

}  // namespace scale
