#pragma once

#include <QList>
#include <QString>

#include "store/shop.h"

// This till's customer display: the screen the customer window opens on, and the pole
// display on a serial port. A machine's own setting, kept in its config.ini, section "顾客显示";
// both are off until set.
namespace display {

inline const QString DisplaySection = QStringLiteral("顾客显示");

struct DisplaySettings {
  // The screen the customer window opens on, full-screen, by the name the settings list it
  // under ("HDMI-1"); empty: no customer window.
  QString screen;
  bool poleOn = false;
  QString polePort;  // as typed or chosen: "/dev/ttyUSB1"
  int poleBaudRate = 2400;
};

// The speeds pole displays are set to, in the order the settings offer them.
QList<int> PoleBaudRates();

// What is stored; a speed that does not read gives the default.
DisplaySettings ReadDisplaySettings(const store::Shop &shop);
// All keys in one write of config.ini; false when it cannot be written.
bool WriteDisplaySettings(const store::Shop &shop, const DisplaySettings &settings);

}  // namespace display
