#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "scale/counter_scale_settings.h"
#include "scale/scale_frame.h"
#include "store/shop.h"

// The counter scale on a serial port: reads its frames as they come, on the thread that owns
// it, without ever waiting for the device, and keeps the latest reading.
namespace scale {

class CounterScale : public QObject {
  Q_OBJECT
 public:
  explicit CounterScale(QObject *parent = nullptr);
  ~CounterScale() override;

  // Opens the port of settings at its speed (8N1) and starts reading; enabled is not
  // looked at. Empty, or the "错误：…" that names the port and says why nothing is open.
  QString Open(const CounterScaleSettings &settings);
  void Close();
  bool IsOpen() const { return m_port.isOpen(); }
  QString PortPath() const { return m_path; }

  // The latest reading, while the scale keeps sending (none after SilenceLimitMs without a
  // frame, and none before the first).
  std::optional<ScaleReading> Latest() const { return m_latest; }
  // The weight to take for goods: the latest reading's, when it is stable and above zero.
  std::optional<qint64> UsableGrams() const;
  // "秤：1.235 kg 稳定", "秤：不稳定" … for the status line.
  QString StatusText() const;

  // How long a reading counts without a new frame.
  static constexpr int DefaultSilenceLimitMs = 1500;
  void SetSilenceLimitMs(int ms) { m_silence.setInterval(ms); }

  // The scale of this program that has the device open, if any: a second open of the same
  // port here would be refused as busy.
  static CounterScale *HolderOf(const QString &path);

 signals:
  void NewReading(const scale::ScaleReading &reading);
  // The scale stopped sending for SilenceLimitMs: Latest() is empty now.
  void ReadingsStopped();
  // The port went away under the open scale (device unplugged, switched off); it is closed.
  void PortLost(const QString &message);

 private:
  void ReadArrived();
  void PortFailed(QSerialPort::SerialPortError error);
  void FallSilent();
  QString OpenFailure(QSerialPort::SerialPortError error) const;

  QSerialPort m_port;
  QString m_path;      // as opened
  QString m_device;    // the device it leads to, the key of HolderOf
  std::unique_ptr<FrameReader> m_reader;
  std::optional<ScaleReading> m_latest;
  QTimer m_silence;
  bool m_losing = false;
};

// This till's counter scale opened from its settings (config.ini): nothing when it has none
// (error left empty) or when the port does not open (*error says why).
std::unique_ptr<CounterScale> OpenCounterScale(const store::Shop &shop, QString *error,
                                               QObject *parent = nullptr);

// A port that the counter could open with these settings: there, a serial device, not busy
// (the scale of this program holding it is not busy). Empty or the "错误：…".
QString CheckCounterScalePort(const CounterScaleSettings &settings);

}  // namespace scale
