/*
 * Checks a serial port in two separate ways: SerialPortPath() judges the text of a name alone and
 * makes a path of it, and SerialDeviceProblem() asks the file system what is at a path.
 */
#include "scale/serial_port_name.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace scale {

std::optional<QString> SerialPortPath(const QString &name, QString *problem,
                                      const SerialDeviceWords &words) {
  const QString plain = name.trimmed();
  if (plain.isEmpty()) {
    *problem = QStringLiteral("错误：请先选择或填写%1所接的串口（如 /dev/ttyUSB0）。").arg(words.device);
    return std::nullopt;
  }
  // No slash and no leading dot, so a bare name cannot lead out of /dev.
  static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
  static const QRegularExpression device(QStringLiteral("^/dev/[A-Za-z0-9_./-]+$"));
  if (bare.match(plain).hasMatch()) return QStringLiteral("/dev/") + plain;
  // The pattern alone lets ".." through: "/dev/../etc/x" matches, but cleans to "/etc/x" and is
  // refused.
  if (device.match(plain).hasMatch() && QDir::cleanPath(plain) == plain) return plain;
  *problem = QStringLiteral("错误：%1端口“%2”无效：请选择或填写串口设备，如 ttyUSB0 或 /dev/ttyUSB0。")
                 .arg(words.device, plain);
  return std::nullopt;
}

QString SerialDeviceProblem(const QString &path, const SerialDeviceWords &words) {
  struct stat info {};
  // stat() follows links, so the mode tested below is the target's.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return QStringLiteral("错误：%1端口%2不存在：请检查%3的连线，或在选项页选择%3所接的端口。")
        .arg(words.device, path, words.thing);
  }
  // A link under /dev (/dev/serial/by-id/…) must lead to a device under /dev as well.
  const QString target = QFileInfo(path).canonicalFilePath();
  if (!S_ISCHR(info.st_mode) || !target.startsWith(QStringLiteral("/dev/"))) {
    return QStringLiteral("错误：%1不是串口设备，请选择%2所接的串口（如 /dev/ttyUSB0）。")
        .arg(path, words.thing);
  }
  return {};
}

}  // namespace scale
