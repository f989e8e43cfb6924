#pragma once

#include <QString>
#include <optional>

// Which device a typed or chosen serial port name opens. Only serial devices under /dev are
// opened: a name is "ttyUSB0" (meaning /dev/ttyUSB0) or a clean absolute path under /dev.
namespace scale {

// The device path of a port name, or nothing with *problem set to the "错误：…" saying why.
std::optional<QString> SerialPortPath(const QString &name, QString *problem);
// Empty when path is there as a character device; else the "错误：…" (not there, or not a
// device at all).
QString SerialDeviceProblem(const QString &path);

}  // namespace scale
