#include <QtTest>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"
#include "tcp_relay_helper.h"

using namespace store;

// A connection lost while COMMIT is on its way: the till asks the server how it ended, and
// says "stored", "not stored, do it again", or, when the server cannot tell, "look first";
// the work is never run a second time on its own, so a sale is never stored twice.
namespace {

// The relay cuts the line at the next COMMIT, in one of the ways a network or a server can
// fail there.
class CommitCutter : public TcpRelay {
 public:
  enum class Cut {
    None,
    BeforeTheServer,  // the COMMIT never arrives; both ends see the line drop
    AfterTheServer,   // the COMMIT arrives, its answer never comes back
    TillSideOnly,     // the till's side drops; the server's session stays open, undecided
  };

  explicit CommitCutter(int serverPort) : TcpRelay(serverPort) { Start(); }
  ~CommitCutter() override { Stop(); }
  void CutAtNextCommit(Cut cut) { m_cut = cut; }
  // After the cut, the till cannot come back: the server cannot be asked.
  void RefuseAfterTheCut() { m_refuseAfterCut = true; }
  bool HasCut() const { return m_done; }
  // Ends every session still held open at the server's side.
  void ReleaseHeldSessions() { m_release = true; }

 protected:
  // Forwards what the till sent; at an armed COMMIT cuts as asked.
  void FromTill(Pair &pair, const QByteArray &bytes) override {
    static const QByteArray commit("Q\0\0\0\x0b" "COMMIT\0", 12);
    const qsizetype at = m_cut != Cut::None ? bytes.indexOf(commit) : -1;
    if (at < 0) {
      TcpRelay::FromTill(pair, bytes);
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
  bool Welcome() override { return !(m_done && m_refuseAfterCut); }
  void BeforeRound(std::vector<Pair> &pairs) override {
    if (!m_release) return;
    for (Pair &pair : pairs) {
      if (pair.till < 0 && pair.server >= 0) Drop(pair);
    }
  }

 private:
  std::atomic<Cut> m_cut{Cut::None};
  std::atomic<bool> m_refuseAfterCut{false};
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_release{false};
};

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
