#include "scale/serial_port_name.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace scale {

std::optional<QString> SerialPortPath(const QString &name, QString *problem) {
  const QString plain = name.trimmed();
  if (plain.isEmpty()) {
    *problem = QStringLiteral("错误：请先选择或填写计重秤所接的串口（如 /dev/ttyUSB0）。");
    return std::nullopt;
  }
  static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
  static const QRegularExpression device(QStringLiteral("^/dev/[A-Za-z0-9_./-]+$"));
  if (bare.match(plain).hasMatch()) return QStringLiteral("/dev/") + plain;
  if (device.match(plain).hasMatch() && QDir::cleanPath(plain) == plain) return plain;
  *problem = QStringLiteral("错误：计重秤端口“%1”无效：请选择或填写串口设备，如 ttyUSB0 或 /dev/ttyUSB0。")
                 .arg(plain);
  return std::nullopt;
}

QString SerialDeviceProblem(const QString &path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return QStringLiteral("错误：计重秤端口%1不存在：请检查秤的连线，或在选项页选择秤所接的端口。")
        .arg(path);
  }
  // A link under /dev (/dev/serial/by-id/…) must lead to a device under /dev as well.
  const QString target = QFileInfo(path).canonicalFilePath();
  if (!S_ISCHR(info.st_mode) || !target.startsWith(QStringLiteral("/dev/"))) {
    return QStringLiteral("错误：%1不是串口设备，请选择秤所接的串口（如 /dev/ttyUSB0）。").arg(path);
  }
  return {};
}

}  // namespace scale
