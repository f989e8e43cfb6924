/*
 * Keeps the display settings as texts in one section of the shop's config file, reading and
 * writing them under the same key constants. Unusable speeds fall back to the default on reading.
 */
#include "display/display_settings.h"

#include "store/ini_file.h"
#include "store/separators.h"

namespace display {

namespace {
// Shares its name with the function in customer_window_widget.h; including that header here would
// make the name ambiguous.
const QString ScreenKey = QStringLiteral("副屏");
const QString PoleOnKey = QStringLiteral("客显启用");
const QString PolePortKey = QStringLiteral("客显端口");
const QString PoleSpeedKey = QStringLiteral("客显波特率");
}  // namespace

QList<int> PoleBaudRates() { return {2400, 4800, 9600, 19200}; }

DisplaySettings ReadDisplaySettings(const store::Shop &shop) {
  const auto read = [&](const QString &key) { return shop.ReadConfig(DisplaySection, key); };
  DisplaySettings settings;
  settings.screen = read(ScreenKey).trimmed();
  // Any text other than TrueText counts as off.
  settings.poleOn = read(PoleOnKey) == store::TrueText;
  settings.polePort = read(PolePortKey).trimmed();
  bool ok = false;
  const int speed = read(PoleSpeedKey).trimmed().toInt(&ok);
  // "9600" is taken; "9601" or a word leaves the default 2400.
  if (ok && PoleBaudRates().contains(speed)) settings.poleBaudRate = speed;
  return settings;
}

bool WriteDisplaySettings(const store::Shop &shop, const DisplaySettings &settings) {
  return store::WriteIniValues(
      shop.ConfigPath(), DisplaySection,
      {{ScreenKey, settings.screen.trimmed()},
       {PoleOnKey, settings.poleOn ? store::TrueText : store::FalseText},
       {PolePortKey, settings.polePort.trimmed()},
       {PoleSpeedKey, QString::number(settings.poleBaudRate)}});
}

}  // namespace display
