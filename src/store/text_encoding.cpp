#include "store/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace store {

QByteArray ToGb18030(const QString &text) {
  QStringEncoder encoder("GB18030");
  if (!encoder.isValid()) return text.toLocal8Bit();
  return encoder.encode(text);
}

QString FromGb18030(const QByteArray &bytes) {
  QStringDecoder decoder("GB18030");
  if (!decoder.isValid()) return QString::fromLocal8Bit(bytes);
  return decoder.decode(bytes);
}

int Gb18030Length(const QString &text) { return int(ToGb18030(text).size()); }

}  // namespace store
