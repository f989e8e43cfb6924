#pragma once

#include <QList>
#include <QString>

#include "scale/scale_frame.h"
#include "store/shop.h"

// This till's counter scale: whether it has one, on which serial port, at which speed and
// sending which frames. A machine's own setting, kept in its config.ini, section "计重秤".
// The line is always 8 data bits, no parity, 1 stop bit, no flow control, as counter scales
// send.
namespace scale {

inline const QString CounterScaleSection = QStringLiteral("计重秤");

struct CounterScaleSettings {
  bool enabled = false;
  QString port;  // as typed or chosen: "/dev/ttyUSB0"
  int baudRate = 9600;
  FrameFormat format = FrameFormat::StatusAndWeight;
};

// 2400 … 115200, in the order the options page offers them.
QList<int> ScaleBaudRates();

// What is stored; a speed or format that does not read gives its default.
CounterScaleSettings ReadCounterScaleSettings(const store::Shop &shop);
// All keys in one write of config.ini; false when it cannot be written.
bool WriteCounterScaleSettings(const store::Shop &shop, const CounterScaleSettings &settings);

}  // namespace scale
