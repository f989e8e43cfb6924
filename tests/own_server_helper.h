#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A PostgreSQL cluster of the test's own, started by the same script as the shared test
// server: stopping it mid-checkout must not pull the server from under the tests running
// beside this one. It commits durably, as a shop's server does, so a stop at once (a power
// cut) keeps every commit it answered.
class OwnServer {
 public:
  ~OwnServer() {
    if (m_directory.isEmpty()) return;
    Script(QStringLiteral("test_server_dir=$1; test_server_bin=$2; stop_test_server"),
           {m_directory, m_bin});
  }
  // Empty on success, else why not.
  QString Start() {
    QString output;
    const QString failure = Script(
        QStringLiteral("KASSIMO_TEST_PG_DURABLE=1 start_test_server >&2 && printf '%s\\n' \"$KASSIMO_TEST_PG\" "
                       "\"$KASSIMO_TEST_PG_DIR\" \"$KASSIMO_TEST_PG_BIN\""),
        {}, &output);
    if (!failure.isEmpty()) return failure;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() != 3) return QStringLiteral("start_test_server said: ") + output;
    m_uri = lines[0];
    m_directory = lines[1];
    m_bin = lines[2];
    return {};
  }
  QString Uri() const { return m_uri; }
  // "stop": at once, as a power cut; "start": again, recovering from its log.
  QString Control(const QString &action) {
    return Script(QStringLiteral("test_server_pg_ctl \"$1\""), {action});
  }

 private:
  QString Script(const QString &commands, const QStringList &arguments, QString *output = nullptr) {
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_directory.isEmpty()) {
      environment.insert(QStringLiteral("KASSIMO_TEST_PG_DIR"), m_directory);
      environment.insert(QStringLiteral("KASSIMO_TEST_PG_BIN"), m_bin);
    }
    bash.setProcessEnvironment(environment);
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"),
                           QStringLiteral("source \"$0\" && ") + commands,
                           QStringLiteral(KASSIMO_TEST_SERVER_SCRIPT)} +
                   arguments);
    if (!bash.waitForFinished(120000) || bash.exitStatus() != QProcess::NormalExit ||
        bash.exitCode() != 0) {
      return QStringLiteral("%1 failed: %2").arg(commands, QString::fromUtf8(bash.readAllStandardError()));
    }
    if (output) *output = QString::fromUtf8(bash.readAllStandardOutput());
    return {};
  }

  QString m_uri, m_directory, m_bin;
};
