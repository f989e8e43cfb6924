/*
 * Carries the counter scale's settings between config.ini and their struct. Reading replaces an
 * unusable speed or format by a default, while writing stores the struct's values as they are,
 * apart from trimming the port. Both use the same keys.
 */
#include "scale/counter_scale_settings.h"

#include "store/ini_file.h"
#include "store/separators.h"

namespace scale {

namespace {
const QString EnabledKey = QStringLiteral("启用");
const QString PortKey = QStringLiteral("端口");
const QString SpeedKey = QStringLiteral("波特率");
const QString FormatKey = QStringLiteral("格式");
}  // namespace

QList<int> ScaleBaudRates() { return {2400, 4800, 9600, 19200, 38400, 57600, 115200}; }

CounterScaleSettings ReadCounterScaleSettings(const store::Shop &shop) {
  const auto read = [&](const QString &key) { return shop.ReadConfig(CounterScaleSection, key); };
  CounterScaleSettings settings;
  // Compared exactly: any text other than TrueText leaves the scale off.
  settings.enabled = read(EnabledKey) == store::TrueText;
  settings.port = read(PortKey).trimmed();
  bool ok = false;
  const int speed = read(SpeedKey).trimmed().toInt(&ok);
  // A number outside the list, such as 9601, is dropped like a text that is no number, and the
  // struct's 9600 stays.
  if (ok && ScaleBaudRates().contains(speed)) settings.baudRate = speed;
  settings.format = FrameFormatOfKey(read(FormatKey)).value_or(FrameFormat::StatusAndWeight);
  return settings;
}

bool WriteCounterScaleSettings(const store::Shop &shop, const CounterScaleSettings &settings) {
  return store::WriteIniValues(
      shop.ConfigPath(), CounterScaleSection,
      {{EnabledKey, settings.enabled ? store::TrueText : store::FalseText},
       {PortKey, settings.port.trimmed()},
       {SpeedKey, QString::number(settings.baudRate)},
       {FormatKey, FrameFormatKey(settings.format)}});
}

}  // namespace scale
