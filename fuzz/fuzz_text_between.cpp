// The notice page comes from the network: TextBetween must take any page and markers.
#include <cstddef>
#include <cstdint>

#include <QStringList>

#include "app/startup_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  const QStringList parts = all.split(QChar(0x1F));
  const QString result = app::TextBetween(parts.value(0), parts.value(1), parts.value(2));
  if (result.size() > parts.value(0).size()) __builtin_trap();
  (void)app::TextBetween(all, QStringLiteral("Kassimopc单机免费版本公告:"), QStringLiteral("-"));
  return 0;
}
