#include "receipts/printer_send.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTcpSocket>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <optional>
#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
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

// Waits for the document to leave Qt's buffer; empty, or why it did not: the connection
// lost, or stalled (the printer took no more in time).
QString WriteAll(QTcpSocket &socket, const QByteArray &document, const QDeadlineTimer &deadline,
                 const QString &name, const QString &stalled) {
  socket.write(document);
  while (socket.bytesToWrite() > 0) {
    if (socket.state() != QAbstractSocket::ConnectedState) return PrinterConnectionLost.arg(name);
    const qint64 left = deadline.remainingTime();
    if (left <= 0 || !socket.waitForBytesWritten(int(left))) {
      return socket.state() == QAbstractSocket::ConnectedState ? stalled.arg(name)
                                                               : PrinterConnectionLost.arg(name);
    }
  }
  return QString();
}

// Reads (and drops) what the printer sent. False when the connection was reset; *closed is
// set once the printer closed its end.
bool DrainIncoming(int fd, bool *closed) {
  char scrap[256];
  for (;;) {
    const ssize_t n = ::recv(fd, scrap, sizeof scrap, MSG_DONTWAIT);
    if (n > 0) continue;
    if (n == 0) {
      *closed = true;
      return true;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }
}

// A printer that never answers status is judged by its connection: it holds until the
// printer's end acknowledged every byte of the document, and it is let go without a reset.
// Bytes only written into this machine's buffers are no proof the printer has them.
QString SendSilently(QTcpSocket &socket, const QByteArray &document, int timeoutMs,
                     const QString &name) {
  const QDeadlineTimer deadline(timeoutMs);
  if (QString failure = WriteAll(socket, document, deadline, name, PrinterNotTaking);
      !failure.isEmpty()) {
    return failure;
  }
  const int fd = int(socket.socketDescriptor());
  bool closed = false;
  for (;;) {
    int unacknowledged = 0;
    if (fd < 0 || ::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0) return PrinterConnectionLost.arg(name);
    pollfd wait{fd, short(closed ? 0 : POLLIN), 0};
    ::poll(&wait, 1, 0);
    if ((wait.revents & POLLERR) != 0 || !DrainIncoming(fd, &closed)) {
      return PrinterConnectionLost.arg(name);
    }
    if (unacknowledged == 0) break;
    const qint64 left = deadline.remainingTime();
    if (left <= 0) return PrinterNotTaking.arg(name);
    wait.revents = 0;
    ::poll(&wait, 1, int(std::min<qint64>(left, 10)));
  }
  // Our end closed for writing; a printer that drops what it took resets the connection
  // instead of closing its end. One that keeps the line open is let go after a short wait.
  ::shutdown(fd, SHUT_WR);
  const QDeadlineTimer letGo(std::min(timeoutMs, 1000));
  while (!closed) {
    const qint64 left = letGo.remainingTime();
    if (left <= 0) break;
    pollfd wait{fd, POLLIN, 0};
    ::poll(&wait, 1, int(left));
    if ((wait.revents & POLLERR) != 0 || !DrainIncoming(fd, &closed)) {
      return PrinterConnectionLost.arg(name);
    }
  }
  socket.abort();
  return QString();
}

QString SendToNetwork(const PrinterAddress &address, const QByteArray &document, int timeoutMs,
                      const PrinterDialect &dialect, std::optional<bool> askStatus,
                      std::optional<bool> *answered) {
  const QString name = QStringLiteral("%1:%2").arg(address.host).arg(address.port);
  QTcpSocket socket;
  socket.connectToHost(address.host, address.port);
  if (!socket.waitForConnected(timeoutMs)) {
    return PrinterUnreachable.arg(name, socket.errorString());
  }
  if (askStatus == false) return SendSilently(socket, document, timeoutMs, name);
  // Asked before printing: a printer that is off or out of paper keeps nothing half printed.
  const std::optional<char> ready =
      AskStatus(socket, dialect.readyRequest, QDeadlineTimer(timeoutMs));
  if (!ready) {
    if (askStatus.has_value()) return PrinterSilent.arg(name);
    if (socket.state() != QAbstractSocket::ConnectedState) return PrinterConnectionLost.arg(name);
    // It took the connection and the request, and kept quiet: one that never answers.
    if (answered) *answered = false;
    return SendSilently(socket, document, timeoutMs, name);
  }
  if (!askStatus.has_value() && answered) *answered = true;
  const QString refusal = dialect.refusal ? dialect.refusal(*ready) : QString();
  if (!refusal.isEmpty()) return refusal.arg(name);
  if (QString failure =
          WriteAll(socket, document, QDeadlineTimer(timeoutMs), name, PrinterSilent);
      !failure.isEmpty()) {
    return failure;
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
                      const PrinterDialect &dialect, std::optional<bool> askStatus,
                      std::optional<bool> *answered) {
  return address.network ? SendToNetwork(address, document, timeoutMs, dialect, askStatus, answered)
                         : SendToDevice(address.devicePath, document, timeoutMs);
}

}  // namespace receipts
