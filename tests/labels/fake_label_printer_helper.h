/*
 * Runs a TCP server on a worker thread and records what it receives. The constructor waits for the
 * thread to hand back its port through a promise, so the address is usable as soon as the object
 * exists. The thread serves one connection at a time and polls a stop flag, which the destructor
 * sets before joining.
 */
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <future>
#include <memory>

// A TSPL label printer on 127.0.0.1, on its own thread so a blocking send can reach it from
// the test's thread. It keeps every byte it gets and answers each status request (<ESC>!?)
// with the status byte it was given; a silent one answers nothing.
class FakeLabelPrinter {
 public:
  static constexpr char Ready = 0x00;
  static constexpr char HeadOpen = 0x01;
  static constexpr char OutOfPaper = 0x04;
  static constexpr char Printing = 0x20;

  explicit FakeLabelPrinter(char status, bool silent = false) : m_status(status), m_silent(silent) {
    std::promise<quint16> port;
    std::future<quint16> ready = port.get_future();
    m_thread.reset(QThread::create([this, p = std::move(port)]() mutable { Run(p); }));
    m_thread->start();
    m_port = ready.get();
  }
  ~FakeLabelPrinter() {
    // The loops look at the flag between waits of 20 ms. The join has to finish before the members
    // the thread uses are destroyed.
    m_stop = true;
    m_thread->wait();
  }

  quint16 Port() const { return m_port; }
  QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
  QByteArray Bytes() const {
    QMutexLocker lock(&m_lock);
    return m_bytes;
  }
  int Connections() const { return m_connections; }

 private:
  void Run(std::promise<quint16> &port) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    port.set_value(server.serverPort());
    while (!m_stop) {
      if (!server.waitForNewConnection(20)) continue;
      std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
      ++m_connections;
      Serve(*socket);
    }
  }

  void Serve(QTcpSocket &socket) {
    const QByteArray request("\x1b!?", 3);
    qsizetype scanned = 0;
    while (!m_stop && socket.state() == QAbstractSocket::ConnectedState) {
      socket.waitForReadyRead(20);
      const QByteArray got = socket.readAll();
      if (got.isEmpty()) continue;
      QByteArray all;
      {
        QMutexLocker lock(&m_lock);
        m_bytes += got;
        // Copied under the lock, so searching and answering below do not hold up Bytes() on the
        // test's thread.
        all = m_bytes;
      }
      // Searching the collected bytes finds a request split over two reads, such as ESC ! and then
      // ?. Moving `scanned` past it prevents a second answer on this connection.
      for (qsizetype at = all.indexOf(request, scanned); at >= 0;
           at = all.indexOf(request, at + 3)) {
        scanned = at + 3;
        if (m_silent) continue;
        socket.putChar(m_status);
        socket.waitForBytesWritten(100);
      }
    }
  }

  char m_status;
  bool m_silent;
  std::unique_ptr<QThread> m_thread;
  quint16 m_port = 0;
  std::atomic_bool m_stop = false;
  std::atomic_int m_connections = 0;
  mutable QMutex m_lock;
  QByteArray m_bytes;
};
