/*
 * Holds the serial port of the pole display and sends it commands. Open checks the name, the
 * device and the speed before it touches the port; Show and Clear both end in Send, which drops
 * the bytes when nothing is open, so callers need not ask first. An error on the open port reaches
 * PortFailed, which closes it a little later and emits PortLost.
 */
#include "display/pole_display.h"

#include <QFile>
#include <memory>
#include <unistd.h>

namespace display {

PoleDisplay::PoleDisplay(QObject *parent) : QObject(parent) {
  connect(&m_port, &QSerialPort::errorOccurred, this, &PoleDisplay::PortFailed);
}

PoleDisplay::~PoleDisplay() { Close(); }

QString PoleDisplay::Open(const QString &port, int baudRate) {
  // Runs before any check, so a refused Open also ends the connection that was there.
  Close();
  QString problem;
  const std::optional<QString> path = scale::SerialPortPath(port, &problem, PoleWords);
  if (!path) return problem;
  if (problem = scale::SerialDeviceProblem(*path, PoleWords); !problem.isEmpty()) return problem;
  if (!PoleBaudRates().contains(baudRate)) {
    return QStringLiteral("错误：客显的波特率%1不可用，请选择2400到19200之间的一档。").arg(baudRate);
  }
  // Set once the checks have passed and before opening, as OpenFailure and the PortLost message
  // name the port from it.
  m_path = *path;
  m_port.setPortName(m_path);
  m_port.setBaudRate(baudRate);
  m_port.setDataBits(QSerialPort::Data8);
  m_port.setParity(QSerialPort::NoParity);
  m_port.setStopBits(QSerialPort::OneStop);
  m_port.setFlowControl(QSerialPort::NoFlowControl);
  if (!m_port.open(QIODevice::WriteOnly)) {
    // The message is made before clearError, which also resets the error string that it may quote.
    const QString failure = OpenFailure(m_port.error());
    m_port.clearError();
    return failure;
  }
  Clear();
  return {};
}

void PoleDisplay::Close() {
  if (m_port.isOpen()) m_port.close();
  m_port.clearError();
}

QString PoleDisplay::OpenFailure(QSerialPort::SerialPortError error) const {
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
      return scale::SerialDeviceProblem(m_path, PoleWords).isEmpty()
                 ? QStringLiteral("错误：客显端口%1不存在。").arg(m_path)
                 : scale::SerialDeviceProblem(m_path, PoleWords);
    case QSerialPort::PermissionError:
      // Qt reports a missing right and a port locked by another program as the same error. Asking
      // the system for write access tells them apart: denied means the user's groups, granted
      // means the port is in use.
      if (::access(QFile::encodeName(m_path).constData(), W_OK) != 0) {
        return QStringLiteral("错误：没有权限打开客显端口%1：请把本机的用户加入 dialout 组后重新登录。")
            .arg(m_path);
      }
      return QStringLiteral("错误：客显端口%1正被占用（可能接的是计重秤或其他设备），请选择客显所接的串口。")
          .arg(m_path);
    default:
      return QStringLiteral("错误：客显端口%1打不开（%2），请检查是否选对了串口。")
          .arg(m_path, m_port.errorString());
  }
}

void PoleDisplay::Show(PoleLamp lamp, qint64 cents) { Send(PoleShow(lamp, cents)); }

void PoleDisplay::Clear() { Send(PoleClear()); }

void PoleDisplay::WaitSent(int ms) {
  if (m_port.isOpen() && m_port.bytesToWrite() > 0) m_port.waitForBytesWritten(ms);
}

void PoleDisplay::Send(const QByteArray &bytes) {
  if (!m_port.isOpen()) return;
  m_port.write(bytes);
  // Hands over what the port takes right now without blocking; the rest stays buffered and leaves
  // through the event loop.
  m_port.flush();
}

void PoleDisplay::PortFailed(QSerialPort::SerialPortError error) {
  // A failing open also raises this signal, but the port is not open then and Open itself returns
  // the message. Once a loss is being handled, further errors are ignored, so one failure gives
  // one message.
  if (!m_port.isOpen() || m_losing) return;
  switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
      break;
    default:
      return;
  }
  m_losing = true;
  // Closed from the event loop, not from inside the port's own signal.
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_losing = false;
        // Closed by someone else before this ran, so there is no loss to report.
        if (!m_port.isOpen()) return;
        Close();
        emit PortLost(QStringLiteral("错误：客显（%1）的连接断开了，顾客看不到金额：请检查客显的电源和连线，"
                                     "再到选项页点“测试客显”。收银照常进行。")
                          .arg(m_path));
      },
      Qt::QueuedConnection);
}

std::unique_ptr<PoleDisplay> OpenPoleDisplay(const DisplaySettings &settings, QString *error,
                                             QObject *parent) {
  if (error) error->clear();
  if (!settings.poleOn) return nullptr;
  auto pole = std::make_unique<PoleDisplay>(parent);
  const QString failure = pole->Open(settings.polePort, settings.poleBaudRate);
  if (!failure.isEmpty()) {
    if (error) *error = failure;
    return nullptr;
  }
  // The caller's pointer owns the display even when a parent was given, so it must be released
  // before that parent deletes its children.
  return pole;
}

}  // namespace display
