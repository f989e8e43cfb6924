// GB18030 files (config.ini, 备忘录.txt) may hold any bytes; decoding must not crash and
// text that came from a decode must encode and decode back to itself.
#include <cstddef>
#include <cstdint>

#include "store/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const QString decoded = store::FromGb18030(bytes);
  if (store::FromGb18030(store::ToGb18030(decoded)) != decoded) __builtin_trap();
  (void)store::Gb18030Length(QString::fromUtf8(bytes));
  return 0;
}
