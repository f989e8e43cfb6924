#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

using namespace store;

// A connection lost while COMMIT is on its way: the till asks the server how it ended, and
// says "stored", "not stored, do it again", or, when the server cannot tell, "look first";
// the work is never run a second time on its own, so a sale is never stored twice.
namespace {

// A relay on 127.0.0.1 between the till and the test server that cuts the line at the next
// COMMIT, in one of the ways a network or a server can fail there.
class CommitCutter {
 public:
  enum class Cut {
    None,
    BeforeTheServer,  // the COMMIT never arrives; both ends see the line drop
    AfterTheServer,   // the COMMIT arrives, its answer never comes back
    TillSideOnly,     // the till's side drops; the server's session stays open, undecided
  };

  explicit CommitCutter(int serverPort) : m_serverPort(serverPort) {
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
    m_thread = std::thread([this] { Relay(); });
  }
  ~CommitCutter() {
    m_stop = true;
    m_thread.join();
    for (const Pair &pair : m_pairs) {
      if (pair.till >= 0) close(pair.till);
      if (pair.server >= 0) close(pair.server);
    }
    close(m_listener);
  }
  int Port() const { return m_port; }
  void CutAtNextCommit(Cut cut) { m_cut = cut; }
  // After the cut, the till cannot come back: the server cannot be asked.
  void RefuseAfterTheCut() { m_refuseAfterCut = true; }
  bool HasCut() const { return m_done; }
  // Ends every session still held open at the server's side.
  void ReleaseHeldSessions() { m_release = true; }

 private:
  struct Pair {
    int till = -1;
    int server = -1;
  };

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

  static bool SendAll(int fd, const char *data, qsizetype size) {
    while (size > 0) {
      const ssize_t sent = send(fd, data, size_t(size), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= sent;
    }
    return true;
  }

  // Forwards what the till sent; at an armed COMMIT cuts as asked.
  void FromTill(Pair &pair, const QByteArray &bytes) {
    static const QByteArray commit("Q\0\0\0\x0b" "COMMIT\0", 12);
    const qsizetype at = m_cut != Cut::None ? bytes.indexOf(commit) : -1;
    if (at < 0) {
      if (!SendAll(pair.server, bytes.constData(), bytes.size())) Drop(pair);
      return;
    }
    const Cut cut = m_cut.exchange(Cut::None);
    const qsizetype forwarded = cut == Cut::AfterTheServer ? at + commit.size() : at;
    SendAll(pair.server, bytes.constData(), forwarded);
    close(pair.till);
    pair.till = -1;
    if (cut != Cut::TillSideOnly) {
      close(pair.server);
      pair.server = -1;
    }
    m_done = true;
  }

  static void Drop(Pair &pair) {
    if (pair.till >= 0) close(pair.till);
    if (pair.server >= 0) close(pair.server);
    pair.till = pair.server = -1;
  }

  void Relay() {
    char buffer[65536];
    while (!m_stop) {
      if (m_release) {
        for (Pair &pair : m_pairs) {
          if (pair.till < 0 && pair.server >= 0) Drop(pair);
        }
      }
      std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
      for (const Pair &pair : m_pairs) {
        fds.push_back({pair.till, short(pair.till >= 0 ? POLLIN : 0), 0});
        fds.push_back({pair.server, short(pair.server >= 0 ? POLLIN : 0), 0});
      }
      if (poll(fds.data(), fds.size(), 50) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int till = accept(m_listener, nullptr, nullptr);
        if (till >= 0 && m_done && m_refuseAfterCut) {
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
  std::atomic<Cut> m_cut{Cut::None};
  std::atomic<bool> m_refuseAfterCut{false};
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_release{false};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// The fresh schema's URI, through the relay, in plain text so the relay can see COMMIT.
QString ThroughRelay(const QString &uri, int port) {
  QUrl url(uri);
  url.setPort(port);
  QUrlQuery query(url);
  query.addQueryItem("sslmode", "disable");
  query.addQueryItem("gssencmode", "disable");
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

const QString Insert = QStringLiteral("INSERT INTO \"记事板\" (\"内容\") VALUES ('sale')");

}  // namespace

class CommitOutcomeTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void lostCommitIsNeverRetried_data() {
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("said");   // empty: reported as stored
    QTest::addColumn<int>("stored");     // records once the dust has settled
    QTest::newRow("COMMIT never arrived") << int(CommitCutter::Cut::BeforeTheServer) << false
                                          << "本次保存未完成" << 0;
    QTest::newRow("COMMIT landed, its answer lost") << int(CommitCutter::Cut::AfterTheServer)
                                                    << false << "" << 1;
    QTest::newRow("server still has it running") << int(CommitCutter::Cut::TillSideOnly) << false
                                                 << "不能确定本次是否已保存" << 0;
    QTest::newRow("server cannot be asked") << int(CommitCutter::Cut::AfterTheServer) << true
                                            << "不能确定本次是否已保存" << 1;
  }
  void lostCommitIsNeverRetried() {
    QFETCH(int, cut);
    QFETCH(bool, refuse);
    QFETCH(QString, said);
    QFETCH(int, stored);
    const QString uri = FreshServerUri();
    QString error;
    auto admin = Database::Connect(uri, &error);
    QVERIFY2(admin, qPrintable(error));
    CreateTables(*admin, 2026);
    CommitCutter relay(QUrl(uri).port());
    auto till = Database::Connect(ThroughRelay(uri, relay.Port()), &error);
    QVERIFY2(till, qPrintable(error));
    QCOMPARE(till->RecordCount("记事板"), 0);

    relay.CutAtNextCommit(CommitCutter::Cut(cut));
    if (refuse) relay.RefuseAfterTheCut();
    int runs = 0;
    const QString failure = RunInTransaction(*till, [&] {
      ++runs;
      till->Exec(Insert);
    });
    QVERIFY(relay.HasCut());
    QCOMPARE(runs, 1);
    if (said.isEmpty()) {
      QCOMPARE(failure, QString());
    } else {
      QVERIFY2(failure.contains(said), qPrintable(failure));
    }
    // "Try again" only where the server said the work is gone.
    if (said == QStringLiteral("不能确定本次是否已保存")) {
      QVERIFY2(failure.contains(QStringLiteral("单据查询")) && !failure.contains("后重试"),
               qPrintable(failure));
    }
    QVERIFY(!till->InTransaction());
    relay.ReleaseHeldSessions();
    QTRY_COMPARE_WITH_TIMEOUT(admin->RecordCount("记事板"), qint64(stored), 5000);
    // The session held open ends undecided; nothing of it is ever stored.
    QTest::qWait(300);
    QCOMPARE(admin->RecordCount("记事板"), qint64(stored));
  }

  // A transaction that wrote nothing has nothing to store twice: a plain "not done".
  void lostCommitOfNothingWrittenIsNotDone() {
    const QString uri = FreshServerUri();
    QString error;
    CommitCutter relay(QUrl(uri).port());
    auto till = Database::Connect(ThroughRelay(uri, relay.Port()), &error);
    QVERIFY2(till, qPrintable(error));
    relay.CutAtNextCommit(CommitCutter::Cut::TillSideOnly);
    const QString failure = RunInTransaction(*till, [&] { till->Scalar("SELECT 1"); });
    QVERIFY2(failure.contains(QStringLiteral("本次保存未完成")), qPrintable(failure));
  }
};

QTEST_GUILESS_MAIN(CommitOutcomeTest)
#include "tst_commit_outcome.moc"
