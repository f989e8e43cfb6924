/*
 * Runs a serial scale without blocking its thread. Open checks the settings, enters the device in
 * a table shared by the program's scales, and starts a frame reader and a silence timer; from then
 * on the port's signals drive the work. Arriving bytes become readings, the newest is kept in
 * m_latest and announced, and too long a gap empties it. A lost port is closed from the event loop
 * and reported. Open begins with Close, which undoes an earlier Open.
 */
#include "scale/counter_scale.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <unistd.h>

#include "scale/scale_status_text.h"
#include "scale/serial_port_name.h"

namespace scale {

namespace {

// The devices the scales of this program have open, by canonical path.
QMutex holdersMutex;
// Callers hold holdersMutex while they use the table; this function does not lock.
QHash<QString, CounterScale *> &Holders() {
  static QHash<QString, CounterScale *> holders;
  return holders;
}

}  // namespace

CounterScale::CounterScale(QObject *parent) : QObject(parent) {
  m_silence.setSingleShot(true);
  m_silence.setInterval(DefaultSilenceLimitMs);
  connect(&m_silence, &QTimer::timeout, this, &CounterScale::FallSilent);
  connect(&m_port, &QSerialPort::readyRead, this, &CounterScale::ReadArrived);
  connect(&m_port, &QSerialPort::errorOccurred, this, &CounterScale::PortFailed);
}

CounterScale::~CounterScale() { Close(); }

// canonicalFilePath follows links, so /dev/ttyUSB0 and a link to it give one key. It is empty for
// a path that does not exist, which gives nullptr.
CounterScale *CounterScale::HolderOf(const QString &path) {
  const QString device = QFileInfo(path).canonicalFilePath();
  QMutexLocker lock(&holdersMutex);
  return device.isEmpty() ? nullptr : Holders().value(device, nullptr);
}

QString CounterScale::Open(const CounterScaleSettings &settings) {
  // Gives up this object's own device first, so reopening the same port is not refused below. When
  // a later check fails the scale stays closed, even if it was open before.
  Close();
  QString problem;
  const std::optional<QString> path = SerialPortPath(settings.port, &problem);
  if (!path) return problem;
  if (problem = SerialDeviceProblem(*path); !problem.isEmpty()) return problem;
  if (!ScaleBaudRates().contains(settings.baudRate)) {
    return QStringLiteral("错误：计重秤的波特率%1不可用，请选择2400到115200之间的一档。")
        .arg(settings.baudRate);
  }
  const QString device = QFileInfo(*path).canonicalFilePath();
  if (CounterScale *holder = HolderOf(device); holder != nullptr && holder != this) {
    return QStringLiteral("错误：计重秤端口%1已由本程序打开（收银台正在读秤），不能再打开一次。")
        .arg(*path);
  }
  m_port.setPortName(*path);
  m_port.setBaudRate(settings.baudRate);
  m_port.setDataBits(QSerialPort::Data8);
  m_port.setParity(QSerialPort::NoParity);
  m_port.setStopBits(QSerialPort::OneStop);
  m_port.setFlowControl(QSerialPort::NoFlowControl);
  m_path = *path;
  if (!m_port.open(QIODevice::ReadOnly)) {
    // Made before clearError, which would also reset the errorString this text may quote.
    const QString failure = OpenFailure(m_port.error());
    m_port.clearError();
    return failure;
  }
  m_device = device;
  {
    QMutexLocker lock(&holdersMutex);
    Holders().insert(m_device, this);
  }
  // A new reader for each open, so half a line from an earlier connection is not joined to the new
  // bytes.
  m_reader = std::make_unique<FrameReader>(settings.format);
  m_latest.reset();
  // Started before the first frame, so a scale that sends nothing at all still leads to
  // ReadingsStopped.
  m_silence.start();
  return {};
}

// May be called on a closed scale. m_path is kept, so messages can still name the port afterwards.
void CounterScale::Close() {
  m_silence.stop();
  m_latest.reset();
  m_reader.reset();
  if (!m_device.isEmpty()) {
    QMutexLocker lock(&holdersMutex);
    if (Holders().value(m_device) == this) Holders().remove(m_device);
    m_device.clear();
  }
  if (m_port.isOpen()) m_port.close();
  m_port.clearError();
}

std::optional<qint64> CounterScale::UsableGrams() const {
  if (!m_latest || !m_latest->Usable()) return std::nullopt;
  return m_latest->grams;
}

QString CounterScale::StatusText() const { return ScaleStatusText(m_latest); }

QString CounterScale::OpenFailure(QSerialPort::SerialPortError error) const {
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
      return SerialDeviceProblem(m_path).isEmpty()
                 ? QStringLiteral("错误：计重秤端口%1不存在。").arg(m_path)
                 : SerialDeviceProblem(m_path);
    case QSerialPort::PermissionError:
      // QSerialPort reports PermissionError both for missing rights and for a port another program
      // has locked; the read check tells the two apart.
      if (::access(QFile::encodeName(m_path).constData(), R_OK) != 0) {
        return QStringLiteral("错误：没有权限打开计重秤端口%1：请把本机的用户加入 dialout 组后重新登录。")
            .arg(m_path);
      }
      return QStringLiteral("错误：计重秤端口%1正被其他程序占用：请先关闭占用它的程序（如秤的设置软件）再试。")
          .arg(m_path);
    default:
      return QStringLiteral("错误：计重秤端口%1打不开（%2），请检查是否选对了串口。")
          .arg(m_path, m_port.errorString());
  }
}

void CounterScale::ReadArrived() {
  const QByteArray bytes = m_port.readAll();
  if (!m_reader) return;
  const QList<ScaleReading> readings = m_reader->Feed(bytes);
  for (const ScaleReading &reading : readings) {
    m_latest = reading;
    // Restarted by whole readings, not by bytes: noise, for which Feed gives nothing, lets the
    // limit run on.
    m_silence.start();
    emit NewReading(reading);
  }
}

void CounterScale::PortFailed(QSerialPort::SerialPortError error) {
  // An error during opening finds the port not open and is left to Open's result. m_losing lets a
  // burst of errors queue a single close.
  if (!m_port.isOpen() || m_losing) return;
  switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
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
        // The scale may have been closed while this call was queued; then no loss is reported.
        if (!m_port.isOpen()) return;
        Close();
        emit PortLost(QStringLiteral("错误：计重秤（%1）的连接断开了，读不到重量：请检查秤的电源和连线，"
                                     "再到选项页点“测试”。")
                          .arg(m_path));
      },
      Qt::QueuedConnection);
}

// The port stays open, so the next frame fills m_latest again and restarts the timer.
void CounterScale::FallSilent() {
  m_latest.reset();
  emit ReadingsStopped();
}

std::unique_ptr<CounterScale> OpenCounterScale(const store::Shop &shop, QString *error,
                                               QObject *parent) {
  if (error) error->clear();
  const CounterScaleSettings settings = ReadCounterScaleSettings(shop);
  if (!settings.enabled) return nullptr;
  auto counterScale = std::make_unique<CounterScale>(parent);
  const QString failure = counterScale->Open(settings);
  if (!failure.isEmpty()) {
    if (error) *error = failure;
    return nullptr;
  }
  return counterScale;
}

QString CheckCounterScalePort(const CounterScaleSettings &settings) {
  QString problem;
  const std::optional<QString> path = SerialPortPath(settings.port, &problem);
  if (!path) return problem;
  if (problem = SerialDeviceProblem(*path); !problem.isEmpty()) return problem;
  // Opening a device this program already holds would be refused, so it passes here without its
  // speed being tried.
  if (CounterScale::HolderOf(*path) != nullptr) return {};
  CounterScale probe;
  return probe.Open(settings);
}

}  // namespace scale
