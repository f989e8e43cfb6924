#include "store/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace store {

namespace {
// GB18030 keeps ASCII as it is; most stored values (numbers, barcodes, document numbers)
// are ASCII and skip the converter, which is costly to set up for every value.
bool IsAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}
}  // namespace

bool IsAscii(QByteArrayView bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

QByteArray ToGb18030(const QString &text) {
  if (IsAscii(QStringView(text))) return text.toLatin1();
  // One converter per thread, set up once (the catalogue load runs on its own thread).
  thread_local QStringEncoder encoder("GB18030");
  if (!encoder.isValid()) return text.toLocal8Bit();
  encoder.resetState();
  return encoder.encode(text);
}

QString FromGb18030(const QByteArray &bytes) {
  if (IsAscii(bytes)) return QString::fromLatin1(bytes);
  thread_local QStringDecoder decoder("GB18030");
  if (!decoder.isValid()) return QString::fromLocal8Bit(bytes);
  decoder.resetState();
  return decoder.decode(bytes);
}

QString FromUtf8OrGb18030(const QByteArray &bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  QStringDecoder gb("GB18030");
  return gb.decode(bytes);
}

int Gb18030Length(const QString &text) { return int(ToGb18030(text).size()); }

}  // namespace store
