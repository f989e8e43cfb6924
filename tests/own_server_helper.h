#pragma once

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "server_dump_helper.h"

// A PostgreSQL cluster of the test's own, for a test that stops the server under a till: the
// shared test server serves the other tests at the same time. Made with the test server's
// programs, on 127.0.0.1 at a free port, trusting local logins (nothing but this test can
// reach it).
class OwnServer {
 public:
  OwnServer() {
    RequireTestServer();
    QVERIFY2(m_dir.isValid(), "no temporary directory");
    if (getuid() == 0) {
      // The server refuses to run as root: as root, the cluster belongs to postgres.
      Run(QStringLiteral("chown"), {QStringLiteral("postgres:"), m_dir.path()}, false);
    }
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();
    if (!Run(TestServerProgram(QStringLiteral("initdb")),
             {QStringLiteral("-D"), DataDir(), QStringLiteral("-U"), QStringLiteral("kassimo"),
              QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--no-locale")})) {
      qFatal("own server: initdb failed: %s", qPrintable(m_lastOutput));
    }
    StartAgain();
    if (!Run(TestServerProgram(QStringLiteral("createdb")),
             {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
              QString::number(m_port), QStringLiteral("-U"), QStringLiteral("kassimo"),
              QStringLiteral("shop")})) {
      qFatal("own server: createdb failed: %s", qPrintable(m_lastOutput));
    }
  }
  ~OwnServer() { StopNow(); }
  OwnServer(const OwnServer &) = delete;
  OwnServer &operator=(const OwnServer &) = delete;

  QString Uri() const {
    return QStringLiteral("postgresql://kassimo@127.0.0.1:%1/shop?sslmode=disable&gssencmode=disable")
        .arg(m_port);
  }
  int Port() const { return m_port; }

  // The server's power gone: no shutdown, no goodbye to the clients.
  void StopNow() {
    if (!m_running) return;
    Run(TestServerProgram(QStringLiteral("pg_ctl")),
        {QStringLiteral("-D"), DataDir(), QStringLiteral("-m"), QStringLiteral("immediate"),
         QStringLiteral("-w"), QStringLiteral("stop")});
    m_running = false;
  }
  void StartAgain() {
    if (!Run(TestServerProgram(QStringLiteral("pg_ctl")),
             {QStringLiteral("-D"), DataDir(), QStringLiteral("-w"), QStringLiteral("-t"),
              QStringLiteral("60"), QStringLiteral("-l"), QDir(m_dir.path()).filePath("server.log"),
              QStringLiteral("-o"),
              QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off "
                             "-c synchronous_commit=off -c full_page_writes=off")
                  .arg(m_port)
                  .arg(m_dir.path()),
              QStringLiteral("start")})) {
      qFatal("own server: the server did not start: %s", qPrintable(m_lastOutput));
    }
    m_running = true;
  }

 private:
  QString DataDir() const { return QDir(m_dir.path()).filePath(QStringLiteral("data")); }
  bool Run(const QString &program, const QStringList &arguments, bool asServer = true) {
    QProcess process;
    if (asServer && getuid() == 0) {
      process.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + arguments);
    } else {
      process.start(program, arguments);
    }
    process.waitForFinished(120000);
    m_lastOutput = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }

  QTemporaryDir m_dir;
  int m_port = 0;
  bool m_running = false;
  QString m_lastOutput;
};
