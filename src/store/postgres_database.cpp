#include "store/postgres_database.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <utility>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

namespace store {

namespace {

// Identity columns (the hidden table order) arrived in PostgreSQL 10.
constexpr int MinimumServerVersion = 100000;
// The advisory lock every till takes before creating tables, so two tills creating the same
// year table at once do not collide; any fixed number no other program uses would do.
constexpr qint64 SchemaLockKey = 0x4b617373696d6f;  // "Kassimo"
constexpr qint64 WriterTurnKey = SchemaLockKey + 1;

// A session that lost its client ends its transaction within moments; one still running
// after this long may yet commit.
constexpr int OutcomeAsks = 10;
constexpr int OutcomeAskPauseMs = 200;

// COMMIT was sent and its answer lost with the connection, and the server could not say how
// it ended: the work may be stored. Doing it again could store a sale twice, so the user is
// told to look first (%1: the server).
const QString CommitOutcomeUnknown = QStringLiteral(
    "数据提交结果不明：与数据库服务器 %1 的连接在提交时中断，不能确定本次是否已保存。"
    "请先在单据查询中核对，确认没有保存后再重新结算或保存，不要直接重试。");

void IgnoreNotice(void *, const char *) {}

// A wait shorter than this is not worth a sign: a sale on a quiet server takes a few ms.
constexpr qint64 WaitingSignAfterMs = 300;
// How often a waiting till looks at its socket, and tells the sign, while it waits.
constexpr int WaitSliceMs = 20;
constexpr int SignSliceMs = 100;

// tcp_user_timeout arrived in PostgreSQL 12; an older server keeps the keepalives only.
constexpr int UserTimeoutServerVersion = 120000;

// What a till waits for, as the waiting sign says it.
const QString WaitingForTills = QStringLiteral("等待其他收银台…");
const QString WaitingForServer = QStringLiteral("等待数据库服务器应答…");
const QString ReconnectingToServer = QStringLiteral("正在重新连接数据库服务器…");
const QString AskingHowCommitEnded = QStringLiteral("正在向数据库服务器确认本次是否已保存…");
// As long as a first connection may take (connect_timeout).
constexpr qint64 ReconnectLimitMs = 10000;

// The session's limits as the server takes them; the tcp ones make the server find a till
// whose cable is gone and end its session, which lets go of what it held.
QByteArray LimitSettings(const ServerLimits &limits, int serverVersion, bool longStatements) {
  const int dead = limits.deadLinkSeconds;
  QByteArray sql = "SET lock_timeout = " + QByteArray::number(qint64(limits.lockWaitSeconds) * 1000) +
                   "; SET idle_in_transaction_session_timeout = " +
                   QByteArray::number(qint64(limits.idleInTransactionSeconds) * 1000) +
                   "; SET statement_timeout = " +
                   QByteArray::number(longStatements ? 0 : qint64(limits.statementSeconds) * 1000) +
                   "; SET tcp_keepalives_idle = " + QByteArray::number(qMax(1, dead / 3)) +
                   "; SET tcp_keepalives_interval = " + QByteArray::number(qMax(1, dead / 6)) +
                   "; SET tcp_keepalives_count = 4";
  if (serverVersion >= UserTimeoutServerVersion) {
    sql += "; SET tcp_user_timeout = " + QByteArray::number(qint64(dead) * 1000);
  }
  return sql;
}

// COMMIT's answer did not come, or came as the end of the session: it may have landed.
bool CommitUnanswered(PGconn *conn, pg_result *result) {
  if (PQstatus(conn) != CONNECTION_OK || result == nullptr) return true;
  if (PQresultStatus(result) == PGRES_COMMAND_OK) return false;
  const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  return state == nullptr || qstrncmp(state, "08", 2) == 0 || qstrncmp(state, "57P", 3) == 0;
}

// A connection text as a message may quote it, and the secrets it holds as written, so
// they can be blanked wherever they turn up. Generous on purpose: a password may hold any
// character (? # & / @ ...), and too much blanked costs nothing.
struct Location {
  QString shown;
  QStringList secrets;
  // A password with a bare @ or / is read by libpq as part of the server's address or
  // database name, which every message then names: such a location is refused unused.
  bool passwordSpillsOver = false;
};

Location ReadLocation(const QString &text) {
  Location location;
  location.shown = text;
  const qsizetype scheme = text.indexOf(QStringLiteral("://"));
  const qsizetype start = scheme + 3;
  const qsizetype firstAt = scheme < 0 ? -1 : text.indexOf(QLatin1Char('@'), start);
  if (firstAt >= 0) {
    // libpq takes the user part up to the first @ or /, whichever comes first.
    const qsizetype firstSlash = text.indexOf(QLatin1Char('/'), start);
    qsizetype userEnd = -1;
    if (firstSlash < 0 || firstAt < firstSlash) {
      userEnd = firstAt;
      // A second @ in the server's part is the password's own.
      static const QRegularExpression serverEnd(QStringLiteral("[/?]"));
      qsizetype end = text.indexOf(serverEnd, firstAt);
      if (end < 0) end = text.size();
      const qsizetype secondAt = text.indexOf(QLatin1Char('@'), firstAt + 1);
      location.passwordSpillsOver = secondAt >= 0 && secondAt < end;
    } else {
      // An @ after a / but before the parameters: a password holding a /.
      const qsizetype query = text.indexOf(QLatin1Char('?'), firstSlash);
      location.passwordSpillsOver = query < 0 || firstAt < query;
      // Later, it may be a parameter's, or follow a password holding both / and ?: shown
      // blanked all the same.
      userEnd = text.lastIndexOf(QLatin1Char('@'));
    }
    if (location.passwordSpillsOver) userEnd = text.lastIndexOf(QLatin1Char('@'));
    const qsizetype colon = text.indexOf(QLatin1Char(':'), start);
    if (userEnd >= 0 && colon >= 0 && colon < userEnd) {
      location.secrets.append(text.mid(colon + 1, userEnd - colon - 1));
      location.shown = text.left(colon + 1) + QStringLiteral("***") + text.mid(userEnd);
    }
  }
  // password= and sslpassword= as URI parameters (to the next &) or key=value pairs (a
  // quoted value, or to the next blank); shown, everything from the first one on is blanked.
  static const QRegularExpression parameter(QStringLiteral(
      "((?:^|[?&\\s])(?:ssl)?password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^&\\s]*)"));
  qsizetype firstParameter = -1;
  for (const QRegularExpressionMatch &m : parameter.globalMatch(location.shown)) {
    if (!m.captured(2).isEmpty()) location.secrets.append(m.captured(2));
    // Unquoted, a password holding & or a blank runs on past where libpq ends it.
    location.secrets.append(location.shown.mid(m.capturedEnd(1)));
    if (firstParameter < 0) firstParameter = m.capturedEnd(1);
  }
  if (firstParameter >= 0) location.shown = location.shown.left(firstParameter) + QStringLiteral("***");
  // libpq reads %XX in a URI: a message may carry the secret decoded.
  for (const QString &secret : QStringList(location.secrets)) {
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(secret.toUtf8()));
    if (decoded != secret) location.secrets.append(decoded);
  }
  return location;
}

QString Blank(QString text, const QString &secret) {
  if (!secret.isEmpty()) text.replace(secret, QStringLiteral("***"));
  return text;
}

QString Blank(QString text, const QStringList &secrets) {
  for (const QString &secret : secrets) text = Blank(text, secret);
  return text;
}

// libpq's reason for refusing a connection text quotes pieces of it, perhaps a secret:
// the reason is kept, its quotations left out (the shown location is beside it).
QString WithoutQuotations(const QString &reason) {
  static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"?"));
  return QString(reason).replace(quoted, QStringLiteral("“…”")).simplified();
}

QString AddressOf(PGconn *conn) {
  const QString host = QString::fromUtf8(PQhost(conn));
  return QString::fromUtf8(PQuser(conn)) + QLatin1Char('@') +
         (host.isEmpty() ? QStringLiteral("localhost") : host) + QLatin1Char(':') +
         QString::fromUtf8(PQport(conn)) + QLatin1Char('/') + QString::fromUtf8(PQdb(conn));
}

QString VersionText(int version) {
  return QStringLiteral("%1.%2").arg(version / 10000).arg(version % 10000);
}

// A double bound into a text column reads as SQLite would store it, so both engines keep
// the same text.
QByteArray RealText(double value) {
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  QByteArray text = QByteArray::number(value, 'g', 15);
  if (!text.contains('.') && !text.contains('e')) text += ".0";
  return text;
}

}  // namespace

std::unique_ptr<Database> Database::Connect(const QString &uri, QString *error,
                                           const ServerLimits &limits) {
  const auto refuse = [error](const QString &reason) -> std::unique_ptr<Database> {
    if (error) *error = reason;
    return nullptr;
  };
  Location location = ReadLocation(uri);
  const QByteArray uriBytes = uri.toUtf8();
  const auto malformed = [&](const QString &reason) {
    return refuse(QStringLiteral("数据库地址格式不正确：%1（%2）。\n请检查地址的写法，例如 "
                                 "postgresql://用户名@服务器:5432/数据库名。")
                      .arg(location.shown, Blank(reason, location.secrets)));
  };
  if (location.passwordSpillsOver) {
    return malformed(QStringLiteral("密码中的 @ 和 / 须写成 %40 和 %2F"));
  }
  char *parseError = nullptr;
  PQconninfoOption *options = PQconninfoParse(uriBytes.constData(), &parseError);
  if (options == nullptr) {
    const QString reason = QString::fromUtf8(parseError ? parseError : "");
    PQfreemem(parseError);
    return malformed(WithoutQuotations(reason));
  }
  QString badPort;
  for (PQconninfoOption *o = options; o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    if (qstrcmp(o->keyword, "password") == 0 || qstrcmp(o->keyword, "sslpassword") == 0) {
      location.secrets.append(QString::fromUtf8(o->val));
    }
    // The parser takes any port text; the connection would fail later with a less plain
    // reason. Several hosts give several ports, separated by commas.
    if (qstrcmp(o->keyword, "port") == 0) {
      for (const QString &port : QString::fromUtf8(o->val).split(QLatin1Char(','))) {
        bool number = false;
        const int value = port.toInt(&number);
        if (!port.isEmpty() && (!number || value < 1 || value > 65535)) badPort = port;
      }
    }
  }
  if (!badPort.isEmpty()) {
    PQconninfoFree(options);
    // The port libpq found may be a piece of a password it misread.
    const bool secret = std::any_of(location.secrets.cbegin(), location.secrets.cend(),
                                    [&badPort](const QString &s) { return s.contains(badPort); });
    return malformed(secret ? QStringLiteral("端口不是 1 到 65535 之间的数")
                            : QStringLiteral("端口“%1”不是 1 到 65535 之间的数").arg(badPort));
  }
  PQconninfoFree(options);
  // Our defaults come before the URI so its own choices win; the text encoding is ours. The
  // keepalives find a dead link within about limits.deadLinkSeconds: idle + count × interval.
  const int dead = limits.deadLinkSeconds;
  const QByteArray idle = QByteArray::number(qMax(1, dead / 3));
  const QByteArray interval = QByteArray::number(qMax(1, dead / 6));
  const QByteArray userTimeout = QByteArray::number(qint64(dead) * 1000);
  const char *keywords[] = {"connect_timeout", "fallback_application_name", "keepalives",
                            "keepalives_idle", "keepalives_interval", "keepalives_count",
                            "tcp_user_timeout", "dbname", "client_encoding", nullptr};
  const char *values[] = {"10", "kassimo", "1", idle.constData(), interval.constData(), "4",
                          userTimeout.constData(), uriBytes.constData(), "UTF8", nullptr};
  PGconn *conn = PQconnectdbParams(keywords, values, 1);
  if (conn == nullptr) return refuse(QStringLiteral("无法连接数据库服务器：内存不足"));
  const QString address = Blank(AddressOf(conn), location.secrets);
  if (PQstatus(conn) != CONNECTION_OK) {
    const QString reason =
        Blank(QString::fromUtf8(PQerrorMessage(conn)), location.secrets).simplified();
    PQfinish(conn);
    return refuse(QStringLiteral("无法连接数据库服务器 %1：%2\n请检查服务器地址和端口、服务器是否在运行、"
                                 "用户名和密码（在地址中、PGPASSWORD 或 ~/.pgpass 中）以及数据库名。")
                      .arg(address, reason));
  }
  PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
  const int version = PQserverVersion(conn);
  if (version < MinimumServerVersion) {
    PQfinish(conn);
    return refuse(QStringLiteral("数据库服务器 %1 的版本为 %2，本程序需要 PostgreSQL %3 或更高版本。")
                      .arg(address, VersionText(version), VersionText(MinimumServerVersion)));
  }
  const QString encoding = QString::fromUtf8(PQparameterStatus(conn, "server_encoding"));
  if (encoding != QLatin1String("UTF8")) {
    PQfinish(conn);
    return refuse(QStringLiteral("数据库 %1 的字符编码为 %2，本程序需要 UTF8 编码的数据库"
                                 "（createdb -E UTF8 -T template0 …）。")
                      .arg(address, encoding));
  }
  auto db = std::make_unique<PostgresDatabase>(conn, uri, address, location.secrets, limits);
  try {
    db->ApplyLimits();
  } catch (const DbError &e) {
    return refuse(e.message());
  }
  return db;
}

PostgresDatabase::PostgresDatabase(pg_conn *conn, QString uri, QString address,
                                   QStringList secrets, const ServerLimits &limits)
    : Database(std::move(uri)),
      m_conn(conn),
      m_address(std::move(address)),
      m_secrets(std::move(secrets)),
      m_limits(limits) {}

void PostgresDatabase::ApplyLimits() {
  RunPlain(LimitSettings(m_limits, PQserverVersion(m_conn), m_longStatements),
           QStringLiteral("数据库语句无法执行"));
}

void PostgresDatabase::SetLongStatements(bool on) {
  if (m_longStatements == on) return;
  m_longStatements = on;
  if (PQstatus(m_conn) != CONNECTION_OK) return;  // a new session takes the setting
  const QByteArray limit = QByteArray::number(on ? 0 : qint64(m_limits.statementSeconds) * 1000);
  RunPlain("SET statement_timeout = " + limit, QStringLiteral("数据库语句无法执行"));
}

PostgresDatabase::Result PostgresDatabase::Exchange(const std::function<int()> &send) {
  if (m_busy) {
    throw DbError(QStringLiteral("数据库正忙：本机正在等待上一项操作完成，请稍候再试"));
  }
  if (send() != 1) return Result(nullptr, PQclear);
  m_busy = true;
  struct NotBusyAfter {
    bool &busy;
    ~NotBusyAfter() { busy = false; }
  } notBusyAfter{m_busy};
  const QString waitingFor = m_inTransaction || m_takingTurn ? WaitingForTills : WaitingForServer;
  // Beyond the server's own limit and the time a dead link takes to be noticed, no answer
  // will come: the link went silent (a cable pulled between switches).
  const qint64 deadline =
      m_longStatements ? 0 : qint64(m_limits.statementSeconds + m_limits.deadLinkSeconds) * 1000;
  QElapsedTimer clock;
  clock.start();
  bool told = false;
  // As PQexec gives it: the last result, or the first error. Each result is awaited here, so
  // a script of several statements never blocks in libpq between them.
  Result last(nullptr, PQclear);
  for (;;) {
    while (PQconsumeInput(m_conn) == 1 && PQisBusy(m_conn) == 1) {
      const qint64 waited = clock.elapsed();
      if (deadline > 0 && waited > deadline) {
        // Ends the connection here; libpq then reports it as closed, and the session at the
        // server is ended by its own limits.
        m_linkWentSilent = true;
        ::shutdown(PQsocket(m_conn), SHUT_RDWR);
        continue;
      }
      if (waited >= WaitingSignAfterMs) {
        told = true;
        TellWaiting({waitingFor, waited, false});
      }
      pollfd socket{PQsocket(m_conn), POLLIN, 0};
      ::poll(&socket, 1, told ? SignSliceMs : WaitSliceMs);
    }
    pg_result *next = PQgetResult(m_conn);
    if (next == nullptr) break;
    if (last != nullptr && PQresultStatus(last.get()) == PGRES_FATAL_ERROR) {
      PQclear(next);
      continue;
    }
    last.reset(next);
  }
  m_busy = false;
  if (told) TellWaiting({waitingFor, clock.elapsed(), true});
  return last;
}

PostgresDatabase::Result PostgresDatabase::ExecRaw(const QByteArray &sql) {
  return Exchange([&] { return PQsendQuery(m_conn, sql.constData()); });
}

PostgresDatabase::~PostgresDatabase() { PQfinish(m_conn); }

QString PostgresDatabase::Scrubbed(const QString &text) const { return Blank(text, m_secrets); }

QString PostgresDatabase::Describe() const { return QStringLiteral("PostgreSQL ") + m_address; }

PostgresDatabase::Statement &PostgresDatabase::StatementFor(const QString &sql) {
  auto it = m_statements.find(sql);
  if (it == m_statements.end()) it = m_statements.insert(sql, {TranslateForPostgres(sql), {}});
  return it.value();
}

void PostgresDatabase::NoteTransactionState() {
  if (PQstatus(m_conn) != CONNECTION_OK) return;
  m_inTransaction = PQtransactionStatus(m_conn) != PQTRANS_IDLE;
}

void PostgresDatabase::EnsureConnected() {
  if (PQstatus(m_conn) == CONNECTION_OK) return;
  if (m_inTransaction) {
    throw DbError(QStringLiteral("与数据库服务器 %1 的连接已中断，本次保存未完成，请重试").arg(m_address));
  }
  if (!Reconnect()) {
    throw DbError(QStringLiteral("无法连接数据库服务器 %1：%2")
                      .arg(m_address, Scrubbed(QString::fromUtf8(PQerrorMessage(m_conn))).simplified()));
  }
}

bool PostgresDatabase::Reconnect() {
  if (m_busy) return false;
  m_linkWentSilent = false;
  if (PQresetStart(m_conn) != 1) return false;
  {
    // Step by step, so the window keeps painting while a server far away or gone is tried.
    m_busy = true;
    struct NotBusyAfter {
      bool &busy;
      ~NotBusyAfter() { busy = false; }
    } notBusyAfter{m_busy};
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    // A server that answers nothing is given no longer than a dead link is.
    const qint64 limitMs = qMin<qint64>(ReconnectLimitMs, qint64(m_limits.deadLinkSeconds) * 1000);
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
      if (clock.elapsed() > limitMs) {
        // The attempt ends as failed; the handle keeps its settings for the next one.
        ::shutdown(PQsocket(m_conn), SHUT_RDWR);
        status = PQresetPoll(m_conn);
        if (status != PGRES_POLLING_FAILED) break;
        continue;
      }
      pollfd socket{PQsocket(m_conn), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
      const int ready = ::poll(&socket, 1, told ? SignSliceMs : WaitSliceMs);
      if (clock.elapsed() >= WaitingSignAfterMs) {
        told = true;
        TellWaiting({ReconnectingToServer, clock.elapsed(), false});
      }
      if (ready != 0 || socket.fd < 0) status = PQresetPoll(m_conn);
    }
    if (told) TellWaiting({ReconnectingToServer, clock.elapsed(), true});
  }
  // Prepared statements and what was known about tables belonged to the old session.
  for (Statement &statement : m_statements) statement.name.clear();
  m_knownTables.clear();
  if (PQstatus(m_conn) != CONNECTION_OK) return false;
  try {
    ApplyLimits();
  } catch (const DbError &) {
    return false;
  }
  return true;
}

[[noreturn]] void PostgresDatabase::Fail(pg_result *result, const QString &what) {
  const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const QByteArray sqlState = state ? QByteArray(state) : QByteArray();
  const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  QString detail = Scrubbed(QString::fromUtf8(primary ? primary : PQerrorMessage(m_conn))).simplified();
  NoteTransactionState();
  if (m_linkWentSilent) {
    throw DbError(what + QStringLiteral("：数据库服务器 %1 超过%2秒没有应答，已断开连接（网络或服务器可能已中断）。"
                                        "本次没有保存，请检查网络后重试")
                             .arg(m_address)
                             .arg(m_limits.statementSeconds + m_limits.deadLinkSeconds));
  }
  // The server ended this till's session while it stood still in the middle of a save, so
  // the other tills would not wait on it.
  if (sqlState == "25P03" || (sqlState.isEmpty() && QString::fromUtf8(PQerrorMessage(m_conn))
                                                        .contains(QLatin1String("idle-in-transaction")))) {
    throw DbError(what + QStringLiteral("：本机在保存中途停顿超过%1秒，数据库服务器 %2 已结束这次保存，"
                                        "以免其他收银台等待。本次没有保存，请重试")
                             .arg(m_limits.idleInTransactionSeconds)
                             .arg(m_address));
  }
  if (PQstatus(m_conn) != CONNECTION_OK || sqlState.startsWith("08") || sqlState.startsWith("57P")) {
    throw DbError(what + QStringLiteral("：与数据库服务器 %1 的连接已中断，请检查网络和服务器后重试（%2）")
                             .arg(m_address, detail));
  }
  QString cause;
  bool retryable = false;
  if (sqlState == "40001" || sqlState == "40P01") {
    cause = QStringLiteral("其他收银台正在同时修改同一数据");
    retryable = true;
  } else if (sqlState == "55P03") {
    // Another till holds what this one must change: it may be mid-save, or stopped or cut
    // off with its save open, which the server ends within its own limit.
    cause = QStringLiteral("等待其他收银台超过%1秒：其他收银台正占用同一数据（可能已断线或停止响应）。"
                           "本次没有保存，请稍候再试")
                .arg(m_limits.lockWaitSeconds);
  } else if (sqlState == "57014") {
    cause = QStringLiteral("数据库服务器 %1 在%2秒内没有完成这项操作，已停止。本次没有保存，请稍候再试")
                .arg(m_address)
                .arg(m_limits.statementSeconds);
  } else if (sqlState == "23505") {
    // Another till storing the same number at once is told apart by the server as a
    // collision (40001) and run again; this is a number or card that is already stored.
    cause = QStringLiteral("单号或卡号与已有记录重复");
  } else if (sqlState == "53100") {
    cause = QStringLiteral("数据库服务器磁盘空间已满");
  } else if (sqlState.startsWith("53")) {
    cause = QStringLiteral("数据库服务器资源不足");
  } else if (sqlState == "25006") {
    cause = QStringLiteral("数据库只读，无法写入");
  } else if (sqlState == "42501") {
    cause = QStringLiteral("数据库用户没有这项权限");
  } else if (sqlState == "42P01") {
    cause = QStringLiteral("数据表不存在");
  }
  throw DbError(what + QStringLiteral("：") +
                    (cause.isEmpty() ? detail : cause + QStringLiteral("（") + detail + QStringLiteral("）")),
                retryable);
}

PostgresDatabase::Result PostgresDatabase::RunPlain(const QByteArray &sql, const QString &what) {
  Result result = ExecRaw(sql);
  const ExecStatusType status = PQresultStatus(result.get());
  if (result == nullptr || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)) {
    Fail(result.get(), what);
  }
  NoteTransactionState();
  return result;
}

PostgresDatabase::Result PostgresDatabase::Run(Statement &statement, const QVariantList &params,
                                               const QString &what) {
  const PostgresStatement &translated = statement.translated;
  const int count = qMax(translated.parameters, int(params.size()));
  QList<QByteArray> texts(count);
  std::vector<const char *> values(count, nullptr);
  for (int i = 0; i < params.size(); ++i) {
    const QVariant &v = params[i];
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::Bool:
        texts[i] = QByteArray::number(v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        if (std::isnan(v.toDouble())) continue;  // SQLite stores NaN as NULL
        texts[i] = RealText(v.toDouble());
        break;
      default:
        if (v.isNull() && v.typeId() != QMetaType::QString) continue;
        texts[i] = v.toString().toUtf8();
    }
    values[i] = texts[i].constData();
  }
  const bool reusable = translated.kind == PostgresStatement::Kind::Read ||
                        translated.kind == PostgresStatement::Kind::Write;
  if (reusable && statement.name.isEmpty()) {
    const QByteArray name = "k" + QByteArray::number(++m_nextStatement);
    Result prepared = Exchange(
        [&] { return PQsendPrepare(m_conn, name.constData(), translated.sql.constData(), 0, nullptr); });
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) Fail(prepared.get(), what);
    statement.name = name;
  }
  Result result = Exchange([&] {
    return statement.name.isEmpty()
               ? PQsendQueryParams(m_conn, translated.sql.constData(), count, nullptr,
                                   values.data(), nullptr, nullptr, 0)
               : PQsendQueryPrepared(m_conn, statement.name.constData(), count, values.data(),
                                     nullptr, nullptr, 0);
  });
  const ExecStatusType status = PQresultStatus(result.get());
  if (result == nullptr || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)) {
    Fail(result.get(), what);
  }
  NoteTransactionState();
  return result;
}

bool PostgresDatabase::TablesPresent(const Statement &statement, QString *missing) {
  for (const QString &table : statement.translated.tables) {
    if (m_knownTables.contains(table)) continue;
    const QByteArray quoted = Quoted(table).toUtf8();
    const char *values[] = {quoted.constData()};
    Result result = Exchange([&] {
      return PQsendQueryParams(m_conn, "SELECT to_regclass($1) IS NOT NULL", 1, nullptr, values,
                               nullptr, nullptr, 0);
    });
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) Fail(result.get(), QStringLiteral("数据读取失败"));
    NoteTransactionState();
    if (PQgetvalue(result.get(), 0, 0)[0] != 't') {
      *missing = table;
      return false;
    }
    m_knownTables.insert(table);
  }
  return true;
}

void PostgresDatabase::EachCells(const QString &sql, const QVariantList &params,
                                 const std::function<bool(const Cells &)> &fn) {
  EnsureConnected();
  Statement &statement = StatementFor(sql);
  const auto run = [&]() -> Result {
    QString missing;
    if (!TablesPresent(statement, &missing)) return Result(nullptr, PQclear);
    return Run(statement, params, QStringLiteral("数据读取失败"));
  };
  Result result(nullptr, PQclear);
  try {
    result = run();
  } catch (const DbError &) {
    // A read outside any transaction may simply ask again on a new connection (the server
    // was restarted since the last use).
    if (m_inTransaction || PQstatus(m_conn) == CONNECTION_OK) throw;
    EnsureConnected();
    result = run();
  }
  if (result == nullptr) return;
  int columns = PQnfields(result.get());
  if (statement.translated.selectsAll && columns > 0 &&
      qstrcmp(PQfname(result.get(), columns - 1), "rowid") == 0) {
    --columns;
  }
  Cells cells(result.get(), columns);
  const int rows = PQntuples(result.get());
  for (int r = 0; r < rows; ++r) {
    cells.m_row = r;
    if (!fn(cells)) break;
  }
}

void PostgresDatabase::Exec(const QString &sql, const QVariantList &params) {
  BeforeWrite();
  EnsureConnected();
  Statement &statement = StatementFor(sql);
  switch (statement.translated.kind) {
    case PostgresStatement::Kind::Transaction: {
      const Result result = RunPlain(statement.translated.sql, QStringLiteral("数据库语句无法执行"));
      if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0) m_knownTables.clear();
      return;
    }
    case PostgresStatement::Kind::Schema: {
      Run(statement, params, QStringLiteral("数据库语句无法执行"));
      m_changed = 0;
      m_knownTables.clear();
      // A table dropped and made again, or altered, under a statement prepared on it would
      // make the server refuse that statement ("cached plan must not change result type"):
      // every statement is prepared afresh.
      const QByteArray head = statement.translated.sql.trimmed().left(5).toUpper();
      if (head.startsWith("DROP") || head.startsWith("ALTER")) {
        ExecRaw("DEALLOCATE ALL");
        for (Statement &prepared : m_statements) prepared.name.clear();
      }
      return;
    }
    default:
      break;
  }
  QString missing;
  if (!TablesPresent(statement, &missing)) {
    throw DbError(QStringLiteral("数据写入失败：数据表不存在（%1）").arg(missing));
  }
  const Result result = Run(statement, params, QStringLiteral("数据写入失败"));
  m_changed = QByteArray(PQcmdTuples(result.get())).toInt();
}

void PostgresDatabase::ExecScript(const QString &sql) {
  EnsureConnected();
  RunPlain(sql.toUtf8(), QStringLiteral("数据库语句无法执行"));
  m_knownTables.clear();
}

qint64 PostgresDatabase::LastInsertRowId() { return Scalar(QStringLiteral("SELECT lastval()")).toLongLong(); }

bool PostgresDatabase::TableExists(const QString &table) {
  if (m_knownTables.contains(table)) return true;
  const bool exists =
      Scalar(QStringLiteral("SELECT to_regclass(?1) IS NOT NULL"), {Quoted(table)}) == u"t";
  if (exists) m_knownTables.insert(table);
  return exists;
}

QStringList PostgresDatabase::Columns(const QString &table) {
  QStringList names;
  for (const Row &row :
       Query(QStringLiteral("SELECT attname FROM pg_catalog.pg_attribute WHERE attrelid = "
                            "to_regclass(?1) AND attnum > 0 AND NOT attisdropped AND "
                            "attname <> 'rowid' ORDER BY attnum"),
             {Quoted(table)})) {
    names.append(row.value(0));
  }
  return names;
}

QStringList PostgresDatabase::Tables() {
  QStringList names;
  for (const Row &row :
       Query(QStringLiteral("SELECT relname FROM pg_catalog.pg_class WHERE relkind IN ('r', 'p') "
                            "AND relnamespace = current_schema()::regnamespace ORDER BY oid"))) {
    names.append(row.value(0));
  }
  return names;
}

bool PostgresDatabase::LinkDown() const { return PQstatus(m_conn) != CONNECTION_OK; }

void PostgresDatabase::Begin() {
  m_commitOutcomeUnknown = false;
  BeforeWrite();
  EnsureConnected();
  static const QByteArray begin = "BEGIN ISOLATION LEVEL SERIALIZABLE";
  try {
    RunPlain(begin, QStringLiteral("数据库语句无法执行"));
  } catch (const DbError &) {
    // Nothing was sent that could have landed: a connection found dead here is renewed once.
    if (PQstatus(m_conn) == CONNECTION_OK) throw;
    m_inTransaction = false;
    EnsureConnected();
    RunPlain(begin, QStringLiteral("数据库语句无法执行"));
  }
}

void PostgresDatabase::BeginRead() {
  EnsureConnected();
  RunPlain("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY", QStringLiteral("数据库语句无法执行"));
}

void PostgresDatabase::Commit() {
  EnsureConnected();
  // The transaction's id, when it wrote anything: should the connection drop while COMMIT
  // is on its way, the server still knows whether it landed, and a sale that was stored must
  // not be stored a second time by the cashier's next click.
  QByteArray transaction;
  if (PQtransactionStatus(m_conn) == PQTRANS_INTRANS) {
    const Result id = RunPlain("SELECT txid_current_if_assigned()", QStringLiteral("数据提交失败"));
    if (!PQgetisnull(id.get(), 0, 0)) transaction = PQgetvalue(id.get(), 0, 0);
  }
  const Result result = ExecRaw("COMMIT");
  if (CommitUnanswered(m_conn, result.get())) {
    m_inTransaction = false;
    // A transaction that wrote nothing has nothing to store twice.
    const Outcome outcome = transaction.isEmpty() ? Outcome::Lost : OutcomeAfterTheDrop(transaction);
    if (outcome == Outcome::Landed) return;
    // Never "try again" unless the server said the work is gone: a second checkout of a sale
    // that did land stores it twice.
    if (outcome == Outcome::Unknown) {
      m_commitOutcomeUnknown = true;
      throw DbError(CommitOutcomeUnknown.arg(m_address));
    }
    throw DbError(QStringLiteral("数据提交失败：与数据库服务器 %1 的连接在提交时中断，本次保存未完成，"
                                 "请检查网络和服务器后重试")
                      .arg(m_address));
  }
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    Fail(result.get(), QStringLiteral("数据提交失败"));
  }
  NoteTransactionState();
  if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0) {
    m_knownTables.clear();
    throw DbError(QStringLiteral("数据提交失败：事务中出现错误，已撤销"));
  }
}

PostgresDatabase::Outcome PostgresDatabase::OutcomeAfterTheDrop(const QByteArray &transaction) {
  if (!Reconnect()) return Outcome::Unknown;
  const char *values[] = {transaction.constData()};
  for (int ask = 0; ask < OutcomeAsks; ++ask) {
    if (ask > 0) {
      // The window keeps painting while the till waits for the server's word.
      QElapsedTimer pause;
      pause.start();
      while (pause.elapsed() < OutcomeAskPauseMs) {
        QThread::msleep(WaitSliceMs);
        TellWaiting({AskingHowCommitEnded, ask * OutcomeAskPauseMs + pause.elapsed(), false});
      }
      TellWaiting({AskingHowCommitEnded, 0, true});
    }
    const Result status = Exchange([&] {
      return PQsendQueryParams(m_conn, "SELECT txid_status($1::bigint)", 1, nullptr, values,
                               nullptr, nullptr, 0);
    });
    // No answer, or none kept for so old a transaction: nothing can be said.
    if (PQresultStatus(status.get()) != PGRES_TUPLES_OK || PQgetisnull(status.get(), 0, 0)) {
      return Outcome::Unknown;
    }
    const char *said = PQgetvalue(status.get(), 0, 0);
    if (qstrcmp(said, "committed") == 0) return Outcome::Landed;
    if (qstrcmp(said, "aborted") == 0) return Outcome::Lost;
  }
  return Outcome::Unknown;
}

void PostgresDatabase::Rollback() {
  m_knownTables.clear();
  if (PQstatus(m_conn) != CONNECTION_OK) {
    m_inTransaction = false;
    return;
  }
  if (PQtransactionStatus(m_conn) != PQTRANS_IDLE) RunPlain("ROLLBACK", QStringLiteral("撤销失败"));
  m_inTransaction = false;
}

qint64 PostgresDatabase::CopyIn(const QString &table, const QStringList &columns,
                                const std::function<void(const CopySend &send)> &produce) {
  BeforeWrite();
  EnsureConnected();
  QStringList quoted;
  for (const QString &column : columns) quoted.append(Quoted(column));
  const QString what = QStringLiteral("数据写入失败（%1）").arg(table);
  const QByteArray sql = (QStringLiteral("COPY ") + Quoted(table) + QStringLiteral(" (") +
                          quoted.join(QLatin1Char(',')) + QStringLiteral(") FROM STDIN"))
                             .toUtf8();
  {
    Result start(PQexec(m_conn, sql.constData()), PQclear);
    if (PQresultStatus(start.get()) != PGRES_COPY_IN) Fail(start.get(), what);
  }
  // The server's verdict on the stream: the last result of the COPY.
  const auto finish = [this]() {
    Result last(nullptr, PQclear);
    while (pg_result *next = PQgetResult(m_conn)) last.reset(next);
    return last;
  };
  // A send that fails (the connection broke) ends the stream; the verdict says why.
  bool sending = true;
  try {
    produce([&](const QByteArray &rows) {
      if (sending && !rows.isEmpty()) {
        sending = PQputCopyData(m_conn, rows.constData(), int(rows.size())) == 1;
      }
    });
  } catch (...) {
    PQputCopyEnd(m_conn, "abandoned by the client");
    finish();
    NoteTransactionState();
    throw;
  }
  PQputCopyEnd(m_conn, nullptr);
  const Result result = finish();
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail(result.get(), what);
  NoteTransactionState();
  const qint64 added = QByteArray(PQcmdTuples(result.get())).toLongLong();
  m_changed = int(added);
  return added;
}

void PostgresDatabase::LockSchema() {
  if (!m_inTransaction) return;
  RunPlain("SELECT pg_advisory_xact_lock(" + QByteArray::number(SchemaLockKey) + ")",
           QStringLiteral("数据库语句无法执行"));
}

// A session lock, taken before BEGIN: a serializable transaction takes its snapshot at its
// first statement, so a lock waited for inside it would leave it looking at the state from
// before the wait.
void PostgresDatabase::TakeTurn(bool alone) {
  EndTurn();
  EnsureConnected();
  const QByteArray key = QByteArray::number(WriterTurnKey);
  const QByteArray lock = (alone ? "SELECT pg_advisory_lock(" : "SELECT pg_advisory_lock_shared(") + key + ")";
  m_takingTurn = true;
  try {
    RunPlain(lock, QStringLiteral("数据库语句无法执行"));
  } catch (const DbError &) {
    // The first use of a session the server dropped (it was restarted since) finds it dead
    // here; nothing has been done yet, so a new session takes the turn.
    if (PQstatus(m_conn) == CONNECTION_OK || m_inTransaction || m_linkWentSilent) {
      m_takingTurn = false;
      throw;
    }
    try {
      EnsureConnected();
      RunPlain(lock, QStringLiteral("数据库语句无法执行"));
    } catch (const DbError &) {
      m_takingTurn = false;
      throw;
    }
  }
  m_takingTurn = false;
  m_turnHeld = (alone ? "SELECT pg_advisory_unlock(" : "SELECT pg_advisory_unlock_shared(") + key + ")";
}

void PostgresDatabase::EndTurn() {
  if (m_turnHeld.isEmpty()) return;
  const QByteArray unlock = std::exchange(m_turnHeld, QByteArray());
  // A dropped session has let go of its locks already.
  if (PQstatus(m_conn) != CONNECTION_OK || m_busy) return;
  try {
    ExecRaw(unlock);
  } catch (const DbError &) {
  }
}

}  // namespace store
