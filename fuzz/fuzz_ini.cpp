// config.ini may be damaged or written by another program: reading and rewriting it must
// never crash, and a value written must read back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "store/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("config.ini"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char *>(data), qint64(size));
  file.close();
  (void)store::ReadIni(path, QStringLiteral("运行环境"), QStringLiteral("正常启动次数"), QStringLiteral("0"));
  (void)store::ReadIni(path, QStringLiteral("列表间距"), QStringLiteral("表5"));
  const QString value = QStringLiteral("12；34；");
  if (store::WriteIni(path, QStringLiteral("列表间距"), QStringLiteral("表5"), value) &&
      store::ReadIni(path, QStringLiteral("列表间距"), QStringLiteral("表5")) != value) {
    __builtin_trap();
  }
  return 0;
}
