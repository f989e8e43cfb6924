#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// What a counter scale sends, over and over, one frame per line (CR, LF or both): the weight
// in kg, g or lb, and in the common layout whether it is stable. Weights are kept in whole
// grams, never through floating point.
namespace scale {

enum class FrameFormat {
  // "ST,GS,+0001.235kg": stable (ST) or not (US), gross (GS) or net (NT), the signed weight
  // and its unit; "OL,…" when overloaded.
  StatusAndWeight,
  // "+0001.235kg" alone: the weight counts as stable once it repeats StableRepeats times.
  WeightOnly,
};

inline constexpr int StableRepeats = 3;

QList<FrameFormat> FrameFormats();
QString FrameFormatCaption(FrameFormat format);
// The stored text of a format (config.ini), and back.
QString FrameFormatKey(FrameFormat format);
std::optional<FrameFormat> FrameFormatOfKey(const QString &key);

struct ScaleReading {
  qint64 grams = 0;  // negative below zero (tare taken off, scale not zeroed)
  bool stable = false;
  bool overload = false;
  // Only a stable weight above zero may be taken for goods.
  bool Usable() const { return stable && !overload && grams > 0; }
  bool operator==(const ScaleReading &) const = default;
};

// The frames of a stream of bytes as they arrive, in pieces of any size. A line that holds no
// whole frame (noise, a frame cut off when the port opened or when bytes were lost) gives
// nothing and never hides the good frame after it.
class FrameReader {
 public:
  explicit FrameReader(FrameFormat format);
  QList<ScaleReading> Feed(QByteArrayView bytes);

 private:
  std::optional<ScaleReading> ReadLine(QByteArrayView line);

  FrameFormat m_format;
  QByteArray m_pending;
  // The next line may be the tail of a frame: a bare weight cannot tell, so it is skipped.
  bool m_lineCut = true;
  std::optional<qint64> m_lastGrams;
  int m_repeats = 0;
};

}  // namespace scale
