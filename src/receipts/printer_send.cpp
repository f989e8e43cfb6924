#include "receipts/printer_send.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTcpSocket>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "receipts/escpos.h"

namespace receipts {

namespace {

QMutex testFileLock;
QString testFile;

bool FileAllowedForTests(const QString &path) {
  QMutexLocker lock(&testFileLock);
  return !testFile.isEmpty() && path == testFile;
}

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The device is opened without creating anything and checked on the open descriptor, so a
// path that is (or links to) an ordinary file is never written, not even after a swap.
QString SendToDevice(const QString &path, const QByteArray &document, int timeoutMs) {
  const QByteArray native = path.toLocal8Bit();
  const int fd = ::open(native.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return PrinterDeviceFailed.arg(path, ErrnoText());
  struct stat info {};
  const bool device = ::fstat(fd, &info) == 0 &&
                      (S_ISCHR(info.st_mode) || (S_ISREG(info.st_mode) && FileAllowedForTests(path)));
  if (!device) {
    ::close(fd);
    return NotAPrinterDevice.arg(path);
  }
  QDeadlineTimer deadline(timeoutMs);
  qsizetype sent = 0;
  QString failure;
  while (sent < document.size()) {
    const ssize_t n = ::write(fd, document.constData() + sent, size_t(document.size() - sent));
    if (n > 0) {
      sent += n;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      failure = PrinterDeviceFailed.arg(path, ErrnoText());
      break;
    }
    pollfd wait{fd, POLLOUT, 0};
    const qint64 left = deadline.remainingTime();
    if (left <= 0 || ::poll(&wait, 1, int(left)) <= 0) {
      failure = PrinterSilent.arg(path);
      break;
    }
  }
  ::close(fd);
  return failure;
}

// One byte of real-time status, or nothing when the printer does not answer in time.
std::optional<char> AskStatus(QTcpSocket &socket, const QByteArray &request,
                              const QDeadlineTimer &deadline) {
  socket.write(request);
  while (socket.bytesAvailable() == 0) {
    if (socket.state() != QAbstractSocket::ConnectedState) return std::nullopt;
    const qint64 left = deadline.remainingTime();
    if (left <= 0 || !socket.waitForReadyRead(int(left))) return std::nullopt;
  }
  char status = 0;
  socket.getChar(&status);
  return status;
}

QString SendToNetwork(const PrinterAddress &address, const QByteArray &document, int timeoutMs,
                      const PrinterDialect &dialect) {
  const QString name = QStringLiteral("%1:%2").arg(address.host).arg(address.port);
  QTcpSocket socket;
  socket.connectToHost(address.host, address.port);
  if (!socket.waitForConnected(timeoutMs)) {
    return PrinterUnreachable.arg(name, socket.errorString());
  }
  // Asked before printing: a printer that is off or out of paper keeps nothing half printed.
  const std::optional<char> ready =
      AskStatus(socket, dialect.readyRequest, QDeadlineTimer(timeoutMs));
  if (!ready) return PrinterSilent.arg(name);
  const QString refusal = dialect.refusal ? dialect.refusal(*ready) : QString();
  if (!refusal.isEmpty()) return refusal.arg(name);
  socket.write(document);
  QDeadlineTimer deadline(timeoutMs);
  while (socket.bytesToWrite() > 0) {
    if (socket.state() != QAbstractSocket::ConnectedState) return PrinterConnectionLost.arg(name);
    const qint64 left = deadline.remainingTime();
    if (left <= 0 || !socket.waitForBytesWritten(int(left))) {
      return socket.state() == QAbstractSocket::ConnectedState ? PrinterSilent.arg(name)
                                                               : PrinterConnectionLost.arg(name);
    }
  }
  // The answer to a request sent after the document shows the printer took all of it.
  if (!AskStatus(socket, dialect.doneRequest, QDeadlineTimer(timeoutMs))) {
    return socket.state() == QAbstractSocket::ConnectedState ? PrinterSilent.arg(name)
                                                             : PrinterConnectionLost.arg(name);
  }
  socket.disconnectFromHost();
  if (socket.state() != QAbstractSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return QString();
}

QString EscPosRefusal(char status) { return PaperOut(status) ? PrinterOutOfPaper : QString(); }

}  // namespace

const PrinterDialect &EscPosDialect() {
  static const PrinterDialect dialect{PaperStatusRequest, &EscPosRefusal, PrinterStatusRequest};
  return dialect;
}

void AllowFileAsPrinterForTests(const QString &path) {
  QMutexLocker lock(&testFileLock);
  testFile = path;
}

QString SendToPrinter(const PrinterAddress &address, const QByteArray &document, int timeoutMs,
                      const PrinterDialect &dialect) {
  return address.network ? SendToNetwork(address, document, timeoutMs, dialect)
                         : SendToDevice(address.devicePath, document, timeoutMs);
}

}  // namespace receipts
