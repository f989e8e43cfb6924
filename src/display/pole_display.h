#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <memory>

#include "display/display_settings.h"
#include "display/pole_commands.h"
#include "scale/serial_port_name.h"

// The pole display on a serial port: commands go out as they are given, never waited for.
// A port that fails is closed and said once; the counter sells on without it.
namespace display {

// What the settings' test shows, under the 总计 lamp: every segment of the digits lit.
inline constexpr qint64 PoleTestCents = 888888;

inline const scale::SerialDeviceWords PoleWords{QStringLiteral("客显"), QStringLiteral("客显")};

class PoleDisplay : public QObject {
  Q_OBJECT
 public:
  explicit PoleDisplay(QObject *parent = nullptr);
  ~PoleDisplay() override;

  // Opens the port at its speed (8N1) and clears the display. Empty, or the "错误：…" that
  // names the port and says why nothing is open.
  QString Open(const QString &port, int baudRate);
  void Close();
  bool IsOpen() const { return m_port.isOpen(); }
  QString PortPath() const { return m_path; }

  void Show(PoleLamp lamp, qint64 cents);
  void Clear();
  // Waits up to ms for what was sent to leave (a test's display closed right after).
  void WaitSent(int ms);

 signals:
  // The port went away under the open display (unplugged, switched off); it is closed.
  void PortLost(const QString &message);

 private:
  void Send(const QByteArray &bytes);
  void PortFailed(QSerialPort::SerialPortError error);
  QString OpenFailure(QSerialPort::SerialPortError error) const;

  QSerialPort m_port;
  QString m_path;
  bool m_losing = false;
};

// This till's pole display opened from its settings: nothing when it has none (error left
// empty) or when the port does not open (*error says why).
std::unique_ptr<PoleDisplay> OpenPoleDisplay(const DisplaySettings &settings, QString *error,
                                             QObject *parent = nullptr);

}  // namespace display
