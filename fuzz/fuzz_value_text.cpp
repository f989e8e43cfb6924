// ReadAmount, ReadInteger, ReadDateTime, HalfWidth and SplitText read whatever a cashier
// types or a file holds: none may crash, and every date-time that is written must read back.
#include <cstddef>
#include <cstdint>

#include "store/text_encoding.h"
#include "store/value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  for (const QString &text : {QString::fromUtf8(bytes), store::FromGb18030(bytes)}) {
    const float amount = store::ReadAmount(text);
    (void)store::ShortNumberText(amount);
    (void)store::NumberText(store::RoundTo(double(amount), int(size % 7) - 3));
    (void)store::Truncate(double(amount));
    (void)store::ReadInteger(text);
    (void)store::HalfWidth(text);
    const QDateTime moment = store::ReadDateTime(text);
    if (moment != store::EarliestDateTime() &&
        store::ReadDateTime(store::DateTimeText(moment)) != moment) {
      __builtin_trap();
    }
    const QStringList pieces = store::SplitText(text, QStringLiteral("^&%$"));
    (void)store::SplitText(text, QStringLiteral("*&￥#"));
    (void)store::Find(text, pieces.value(0), int(size % 5));
  }
  return 0;
}
