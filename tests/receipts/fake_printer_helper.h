#pragma once

#include <QByteArray>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/socket.h>

#include "store/text_encoding.h"

// A network thermal printer on 127.0.0.1, on its own thread so a blocking send in the test's
// thread can reach it. It keeps every byte it gets and answers status requests (DLE EOT n)
// as its mode says.
class FakePrinter {
 public:
  enum class Mode {
    Answer,           // a healthy printer
    OutOfPaper,       // answers that the roll has run out
    CloseMidReceipt,  // hangs up after the first bytes of the receipt
    Silent,           // takes the connection, never answers
    // Never answers either, and: resets the connection once the receipt arrived, without
    // reading it (a printer that drops the job).
    SilentResets,
    // Never answers, and stops reading after the first bytes (a jammed printer).
    SilentStalls,
  };

  explicit FakePrinter(Mode mode) : m_mode(mode) {
    std::promise<quint16> port;
    std::future<quint16> ready = port.get_future();
    m_thread.reset(QThread::create([this, p = std::move(port)]() mutable { Run(p); }));
    m_thread->start();
    m_port = ready.get();
  }
  ~FakePrinter() {
    m_stop = true;
    m_thread->wait();
  }

  quint16 Port() const { return m_port; }
  QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
  QByteArray Bytes() const {
    QMutexLocker lock(&m_lock);
    return m_bytes;
  }
  // What was printed, status requests and commands aside: the text lines in GB18030.
  QStringList TextLines() const {
    QByteArray bytes = Bytes();
    const QList<QByteArray> commands{
        QByteArray("\x10\x04\x04", 3), QByteArray("\x10\x04\x01", 3), QByteArray("\x1b\x40", 2),
        QByteArray("\x1c\x26", 2),     QByteArray("\x1b\x70\x00\x19\xfa", 5),
        QByteArray("\x1b\x64\x04", 3), QByteArray("\x1d\x56\x42\x00", 4)};
    for (const QByteArray &command : commands) bytes.replace(command, QByteArray());
    return store::FromGb18030(bytes).split('\n', Qt::SkipEmptyParts);
  }
  int Connections() const { return m_connections; }

 private:
  void Run(std::promise<quint16> &port) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    if (m_mode == Mode::SilentStalls) {
      // Taken by the connections it accepts: only a little fits before it stops taking.
      const int small = 2048;
      ::setsockopt(int(server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    port.set_value(server.serverPort());
    while (!m_stop) {
      if (!server.waitForNewConnection(20)) continue;
      std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
      ++m_connections;
      Serve(*socket);
    }
  }

  // Waits for bytes in the kernel's buffer without taking them.
  bool BytesWaiting(QTcpSocket &socket) {
    const int fd = int(socket.socketDescriptor());
    while (!m_stop) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve(QTcpSocket &socket) {
    if (m_mode == Mode::SilentResets) {
      // Closed with unread bytes, the connection is reset.
      if (BytesWaiting(socket)) {
        QThread::msleep(50);
        socket.abort();
      }
      return;
    }
    if (m_mode == Mode::SilentStalls) {
      char first[16];
      if (BytesWaiting(socket)) {
        const ssize_t n = ::recv(int(socket.socketDescriptor()), first, sizeof first, 0);
        QMutexLocker lock(&m_lock);
        if (n > 0) m_bytes += QByteArray(first, int(n));
      }
      while (!m_stop) QThread::msleep(20);
      return;
    }
    qsizetype scanned = 0;
    qsizetype received = 0;
    while (!m_stop && socket.state() == QAbstractSocket::ConnectedState) {
      socket.waitForReadyRead(20);
      const QByteArray got = socket.readAll();
      if (got.isEmpty()) continue;
      received += got.size();
      QByteArray all;
      {
        QMutexLocker lock(&m_lock);
        m_bytes += got;
        all = m_bytes;
      }
      if (m_mode == Mode::CloseMidReceipt && received > 8) {
        socket.abort();
        return;
      }
      for (qsizetype at = all.indexOf("\x10\x04", scanned); at >= 0 && at + 2 < all.size();
           at = all.indexOf("\x10\x04", at + 3)) {
        scanned = at + 3;
        if (m_mode == Mode::Silent) continue;
        const bool paper = all[at + 2] == 4;
        socket.putChar(paper && m_mode == Mode::OutOfPaper ? char(0x72) : char(0x12));
        socket.waitForBytesWritten(100);
      }
    }
  }

  Mode m_mode;
  std::unique_ptr<QThread> m_thread;
  quint16 m_port = 0;
  std::atomic_bool m_stop = false;
  std::atomic_int m_connections = 0;
  mutable QMutex m_lock;
  QByteArray m_bytes;
};
