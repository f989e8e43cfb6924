#pragma once

#include <QString>
#include <optional>

// Which device a typed or chosen serial port name opens. Only serial devices under /dev are
// opened: a name is "ttyUSB0" (meaning /dev/ttyUSB0) or a clean absolute path under /dev.
namespace scale {

// What the messages call the device on the port: its name ("计重秤") and what the cashier
// checks the wiring of ("秤").
struct SerialDeviceWords {
  QString device;
  QString thing;
};
inline const SerialDeviceWords CounterScaleWords{QStringLiteral("计重秤"), QStringLiteral("秤")};

// The device path of a port name, or nothing with *problem set to the "错误：…" saying why.
std::optional<QString> SerialPortPath(const QString &name, QString *problem,
                                      const SerialDeviceWords &words = CounterScaleWords);
// Empty when path is there as a character device; else the "错误：…" (not there, or not a
// device at all).
QString SerialDeviceProblem(const QString &path,
                            const SerialDeviceWords &words = CounterScaleWords);

}  // namespace scale
