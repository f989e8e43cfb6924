#include "store/server_backup.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>
#include <libpq-fe.h>

#include "store/backup.h"
#include "store/offline_switch.h"
#include "store/postgres_database.h"

namespace store {

namespace {

const QString DumpName = QStringLiteral("pg_dump");

// A value of a libpq connection string: quoted, with quote and backslash escaped, so any
// host, user or database name stays one value.
QString ConnectionValue(const QString &value) {
  QString escaped = value;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The service pg_dump is pointed at for what may not go on its command line.
const QString SecretService = QStringLiteral("kassimo_dump");

// The live connection's parameters as one connection string, without the passwords.
QString ConnectionWithoutPassword(pg_conn *conn) {
  QStringList parts;
  PQconninfoOption *options = PQconninfo(conn);
  for (PQconninfoOption *o = options; o != nullptr && o->keyword != nullptr; ++o) {
    if (o->val == nullptr || *o->val == '\0') continue;
    const QByteArray keyword(o->keyword);
    if (keyword == "password" || keyword == "sslpassword") continue;
    parts.append(QString::fromUtf8(keyword) + QLatin1Char('=') +
                 ConnectionValue(QString::fromUtf8(o->val)));
  }
  PQconninfoFree(options);
  return parts.join(QLatin1Char(' '));
}

QByteArray SslPassword(pg_conn *conn) {
  QByteArray value;
  PQconninfoOption *options = PQconninfo(conn);
  for (PQconninfoOption *o = options; o != nullptr && o->keyword != nullptr; ++o) {
    if (qstrcmp(o->keyword, "sslpassword") == 0 && o->val != nullptr) value = o->val;
  }
  PQconninfoFree(options);
  return value;
}

// The service file that hands pg_dump the key's password: readable by this user alone, and
// removed with the object. Empty file name when it could not be written.
std::unique_ptr<QTemporaryFile> SecretServiceFile(const QByteArray &sslPassword) {
  auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("kassimo-XXXXXX.conf")));
  if (!file->open()) return nullptr;
  file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray text = "[" + SecretService.toUtf8() + "]\nsslpassword=" + sslPassword + "\n";
  if (file->write(text) != text.size() || !file->flush()) return nullptr;
  return file;
}

QString MajorText(int serverVersion) { return QString::number(serverVersion / 10000); }

// The last lines pg_dump wrote: its own reason for failing.
QString DumpReason(QByteArray output, const ServerDump &dump) {
  for (const QByteArray &secret : {dump.password, dump.sslPassword}) {
    if (!secret.isEmpty()) output.replace(secret, "***");
  }
  QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  while (lines.size() > 3) lines.removeFirst();
  return lines.join(QLatin1Char(' ')).simplified();
}

// The major version of program ("pg_dump (PostgreSQL) 15.4 (Debian …)" gives 15), or the
// reason it could not be learnt.
int DumpMajorVersion(const QString &program, QString *reason) {
  QProcess process;
  process.start(program, {QStringLiteral("--version")});
  if (!process.waitForStarted(10000)) {
    *reason = QStringLiteral("无法运行 %1（%2）").arg(program, process.errorString());
    return 0;
  }
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished();
    *reason = QStringLiteral("%1 没有回答版本询问").arg(program);
    return 0;
  }
  static const QRegularExpression version(QStringLiteral("\\(PostgreSQL\\)\\s+(\\d+)"));
  const QString output = QString::fromUtf8(process.readAllStandardOutput());
  const QRegularExpressionMatch m = version.match(output);
  if (!m.hasMatch()) {
    *reason = QStringLiteral("%1 不是 PostgreSQL 的 pg_dump（它的版本说明是“%2”）")
                  .arg(program, output.simplified());
    return 0;
  }
  return m.captured(1).toInt();
}

}  // namespace

QString FindPgDump() {
  if (qEnvironmentVariableIsSet("KASSIMO_PG_DUMP")) return qEnvironmentVariable("KASSIMO_PG_DUMP");
  QDir versions(QStringLiteral("/usr/lib/postgresql"));
  QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCollator numeric;
  numeric.setNumericMode(true);
  std::sort(names.begin(), names.end(),
            [&numeric](const QString &a, const QString &b) { return numeric.compare(a, b) > 0; });
  for (const QString &name : names) {
    const QString program = versions.filePath(name + QStringLiteral("/bin/") + DumpName);
    if (QFileInfo(program).isExecutable()) return program;
  }
  return QStandardPaths::findExecutable(DumpName);
}

std::optional<ServerDump> PlanServerDump(Database &db, const QString &runDirectory,
                                         const QDate &today, const QString &program) {
  // A till selling offline has no server to copy: the day's copy waits until it is back.
  if (const auto *offline = dynamic_cast<OfflineSwitch *>(&db); offline && offline->Offline()) {
    return std::nullopt;
  }
  PostgresDatabase *server = ServerConnection(db);
  if (server == nullptr || program.isEmpty()) return std::nullopt;
  ServerDump dump;
  dump.target = QDir(BackupDirectory(runDirectory)).filePath(BackupName(today, ServerBackupExtension));
  if (QFileInfo::exists(dump.target)) return std::nullopt;
  const QString schema = server->Scalar(QStringLiteral("SELECT current_schema()"));
  pg_conn *conn = server->Handle();
  dump.program = program;
  dump.runDirectory = runDirectory;
  dump.serverVersion = PQserverVersion(conn);
  if (const char *password = PQpass(conn)) dump.password = QByteArray(password);
  dump.sslPassword = SslPassword(conn);
  dump.arguments = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                    QStringLiteral("--file=") + dump.target + QStringLiteral(".part")};
  // The default schema is dumped with the whole database: naming it would make the dump
  // create a schema that every new database already has, and its restore fail on that.
  if (!schema.isEmpty() && schema != QLatin1String("public")) {
    // Double quotes make the name a name, not a pattern.
    dump.arguments.append(QStringLiteral("--schema=\"%1\"")
                              .arg(QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
  }
  QString connection = ConnectionWithoutPassword(conn);
  // libpq reads no variable for the key's password, but reads a service file named by one.
  if (!dump.sslPassword.isEmpty()) connection += QStringLiteral(" service=") + SecretService;
  dump.arguments.append(QStringLiteral("--dbname=") + connection);
  return dump;
}

QString RunServerDump(const ServerDump &dump, const std::atomic<bool> &cancel) {
  QString reason;
  const int major = DumpMajorVersion(dump.program, &reason);
  if (major == 0) return reason;
  if (major < dump.serverVersion / 10000) {
    return QStringLiteral("本机的 pg_dump 是 PostgreSQL %1 版，比服务器（%2 版）旧，不能备份；"
                          "请在本机安装 %2 或更新版本的 PostgreSQL 客户端（postgresql-client-%2）")
        .arg(QString::number(major), MajorText(dump.serverVersion));
  }
  if (!QDir().mkpath(BackupDirectory(dump.runDirectory))) return QStringLiteral("无法创建备份目录");
  const QString partial = dump.target + QStringLiteral(".part");
  QFile::remove(partial);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!dump.password.isEmpty()) {
    environment.insert(QStringLiteral("PGPASSWORD"), QString::fromUtf8(dump.password));
  }
  std::unique_ptr<QTemporaryFile> service;
  if (!dump.sslPassword.isEmpty()) {
    // A service file holds one value a line, kept as written to the line's end.
    if (dump.sslPassword.contains('\n') || dump.sslPassword.contains('\r') ||
        dump.sslPassword != dump.sslPassword.trimmed()) {
      return QStringLiteral("SSL 密钥的密码以空白开头或结尾，或含有换行，无法交给 pg_dump");
    }
    service = SecretServiceFile(dump.sslPassword);
    if (!service) return QStringLiteral("无法写入交给 pg_dump 的临时文件");
    environment.insert(QStringLiteral("PGSERVICEFILE"), service->fileName());
  }
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(dump.program, dump.arguments);
  if (!process.waitForStarted(10000)) {
    return QStringLiteral("无法运行 %1（%2）").arg(dump.program, process.errorString());
  }
  while (!process.waitForFinished(100)) {
    if (cancel) {
      process.kill();
      process.waitForFinished();
      QFile::remove(partial);
      return QStringLiteral("备份已中止");
    }
  }
  const QByteArray output = process.readAll();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    QFile::remove(partial);
    const QString said = DumpReason(output, dump);
    return said.isEmpty() ? QStringLiteral("pg_dump 异常结束") : said;
  }
  // Only a whole dump takes the backup's name.
  QFile::remove(dump.target);
  if (!QFile::rename(partial, dump.target)) {
    QFile::remove(partial);
    return QStringLiteral("无法保存备份文件");
  }
  RemoveOldBackups(dump.runDirectory, ServerBackupExtension);
  return {};
}

}  // namespace store
