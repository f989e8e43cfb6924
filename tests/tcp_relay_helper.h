#pragma once

#include <QByteArray>
#include <QUrl>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

// A relay on 127.0.0.1 between a till and the test server, standing in for the network
// between them: it forwards both ways until a test makes it fail the way a network fails.
// Subclasses decide what to do with what the till sends.
class TcpRelay {
 public:
  explicit TcpRelay(int serverPort) : m_serverPort(serverPort) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0) {
      qFatal("relay could not listen");
    }
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
  }
  virtual ~TcpRelay() {
    Stop();
    for (const Pair &pair : m_pairs) {
      if (pair.till >= 0) close(pair.till);
      if (pair.server >= 0) close(pair.server);
    }
    close(m_listener);
  }
  // Subclasses start it once constructed, so the relay thread never sees half an object.
  void Start() { m_thread = std::thread([this] { Relay(); }); }
  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  int Port() const { return m_port; }

  // A cable pulled somewhere beyond the till: nothing goes through any more, either way, and
  // nobody is told; the sockets at both ends stay open. New connections hang unanswered.
  void GoSilent() { m_silent = true; }
  // The cable put back: the sessions that were cut stay dead (both ends gave up on them),
  // and new connections go through again.
  void ComeBack() { m_comeBack = true; }

 protected:
  struct Pair {
    int till = -1;
    int server = -1;
  };

  // What the till sent: forwarded as it is.
  virtual void FromTill(Pair &pair, const QByteArray &bytes) {
    if (!SendAll(pair.server, bytes.constData(), bytes.size())) Drop(pair);
  }
  // A new till: false to close it at once.
  virtual bool Welcome() { return true; }
  // Before each round of the relay.
  virtual void BeforeRound(std::vector<Pair> &pairs) { (void)pairs; }

  static bool SendAll(int fd, const char *data, qsizetype size) {
    while (size > 0) {
      const ssize_t sent = send(fd, data, size_t(size), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= sent;
    }
    return true;
  }
  static void Drop(Pair &pair) {
    if (pair.till >= 0) close(pair.till);
    if (pair.server >= 0) close(pair.server);
    pair.till = pair.server = -1;
  }

 private:
  int ConnectToServer() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(m_serverPort));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }

  void Relay() {
    char buffer[65536];
    while (!m_stop) {
      if (m_comeBack) {
        for (Pair &pair : m_pairs) Drop(pair);
        m_comeBack = false;
        m_silent = false;
      }
      if (m_silent) {
        usleep(50000);
        continue;
      }
      BeforeRound(m_pairs);
      std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
      for (const Pair &pair : m_pairs) {
        fds.push_back({pair.till, short(pair.till >= 0 ? POLLIN : 0), 0});
        fds.push_back({pair.server, short(pair.server >= 0 ? POLLIN : 0), 0});
      }
      if (poll(fds.data(), fds.size(), 50) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int till = accept(m_listener, nullptr, nullptr);
        if (till >= 0 && !Welcome()) {
          close(till);
        } else if (till >= 0) {
          const int server = ConnectToServer();
          if (server < 0) close(till);
          else m_pairs.push_back({till, server});
        }
        continue;  // the pairs moved
      }
      for (size_t i = 0; i < m_pairs.size(); ++i) {
        Pair &pair = m_pairs[i];
        const pollfd &tillSide = fds[1 + 2 * i];
        const pollfd &serverSide = fds[2 + 2 * i];
        if (pair.till >= 0 && tillSide.revents) {
          const ssize_t got = recv(pair.till, buffer, sizeof buffer, 0);
          if (got <= 0) {
            Drop(pair);
            continue;
          }
          FromTill(pair, QByteArray(buffer, got));
        }
        if (pair.server >= 0 && serverSide.revents) {
          const ssize_t got = recv(pair.server, buffer, sizeof buffer, 0);
          if (got <= 0) {
            Drop(pair);
            continue;
          }
          // A held session's answers go nowhere.
          if (pair.till >= 0 && !SendAll(pair.till, buffer, got)) Drop(pair);
        }
      }
    }
  }

  int m_serverPort;
  int m_listener = -1;
  int m_port = 0;
  std::vector<Pair> m_pairs;
  std::atomic<bool> m_silent{false};
  std::atomic<bool> m_comeBack{false};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// uri (of the test server) through the relay at port, in plain text so the relay can read it.
inline QString ThroughRelay(const QString &uri, int port) {
  QUrl url(uri);
  url.setPort(port);
  QUrlQuery query(url);
  query.addQueryItem("sslmode", "disable");
  query.addQueryItem("gssencmode", "disable");
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}
