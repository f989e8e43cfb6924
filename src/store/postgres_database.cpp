#include "store/postgres_database.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>
#include <libpq-fe.h>

namespace store {

namespace {

// Identity columns (the hidden table order) arrived in PostgreSQL 10.
constexpr int MinimumServerVersion = 100000;
// The advisory lock every till takes before creating tables, so two tills creating the same
// year table at once do not collide; any fixed number no other program uses would do.
constexpr qint64 SchemaLockKey = 0x4b617373696d6f;  // "Kassimo"
constexpr qint64 WriterTurnKey = SchemaLockKey + 1;

void IgnoreNotice(void *, const char *) {}

// The password part of a URI as written, so a message quoting the URI can leave it out.
QString RawUriPassword(const QString &uri) {
  static const QRegularExpression userInfo(QStringLiteral("^[a-z]+://[^:/@?#]*:([^@/?#]*)@"));
  const QString fromUserInfo = userInfo.match(uri).captured(1);
  if (!fromUserInfo.isEmpty()) return fromUserInfo;
  static const QRegularExpression parameter(QStringLiteral("[?&]password=([^&#]*)"));
  return parameter.match(uri).captured(1);
}

QString Blank(QString text, const QString &secret) {
  if (!secret.isEmpty()) text.replace(secret, QStringLiteral("***"));
  return text;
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

std::unique_ptr<Database> Database::Connect(const QString &uri, QString *error) {
  const auto refuse = [error](const QString &reason) -> std::unique_ptr<Database> {
    if (error) *error = reason;
    return nullptr;
  };
  const QString rawPassword = RawUriPassword(uri);
  const QByteArray uriBytes = uri.toUtf8();
  char *parseError = nullptr;
  PQconninfoOption *options = PQconninfoParse(uriBytes.constData(), &parseError);
  const auto malformed = [&](const QString &reason) {
    return refuse(QStringLiteral("数据库地址格式不正确：%1（%2）。\n请检查地址的写法，例如 "
                                 "postgresql://用户名@服务器:5432/数据库名。")
                      .arg(Blank(uri, rawPassword), Blank(reason, rawPassword).simplified()));
  };
  if (options == nullptr) {
    const QString reason = QString::fromUtf8(parseError ? parseError : "");
    PQfreemem(parseError);
    return malformed(reason);
  }
  QString password;
  QString badPort;
  for (PQconninfoOption *o = options; o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    if (qstrcmp(o->keyword, "password") == 0) password = QString::fromUtf8(o->val);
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
    return malformed(QStringLiteral("端口“%1”不是 1 到 65535 之间的数").arg(badPort));
  }
  PQconninfoFree(options);
  // Our defaults come before the URI so its own choices win; the text encoding is ours.
  const char *keywords[] = {"connect_timeout", "fallback_application_name", "dbname",
                            "client_encoding", nullptr};
  const char *values[] = {"10", "kassimo", uriBytes.constData(), "UTF8", nullptr};
  PGconn *conn = PQconnectdbParams(keywords, values, 1);
  if (conn == nullptr) return refuse(QStringLiteral("无法连接数据库服务器：内存不足"));
  const QString address = AddressOf(conn);
  if (PQstatus(conn) != CONNECTION_OK) {
    const QString reason = Blank(QString::fromUtf8(PQerrorMessage(conn)), password).simplified();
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
  return std::make_unique<PostgresDatabase>(conn, uri, address, password);
}

PostgresDatabase::PostgresDatabase(pg_conn *conn, QString uri, QString address, QString password)
    : Database(std::move(uri)),
      m_conn(conn),
      m_address(std::move(address)),
      m_password(std::move(password)) {}

PostgresDatabase::~PostgresDatabase() { PQfinish(m_conn); }

QString PostgresDatabase::Scrubbed(const QString &text) const { return Blank(text, m_password); }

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
  PQreset(m_conn);
  // Prepared statements and what was known about tables belonged to the old session.
  for (Statement &statement : m_statements) statement.name.clear();
  m_knownTables.clear();
  return PQstatus(m_conn) == CONNECTION_OK;
}

[[noreturn]] void PostgresDatabase::Fail(pg_result *result, const QString &what) {
  const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const QByteArray sqlState = state ? QByteArray(state) : QByteArray();
  const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  QString detail = Scrubbed(QString::fromUtf8(primary ? primary : PQerrorMessage(m_conn))).simplified();
  NoteTransactionState();
  if (PQstatus(m_conn) != CONNECTION_OK || sqlState.startsWith("08") || sqlState.startsWith("57P")) {
    throw DbError(what + QStringLiteral("：与数据库服务器 %1 的连接已中断，请检查网络和服务器后重试（%2）")
                             .arg(m_address, detail));
  }
  QString cause;
  bool retryable = false;
  if (sqlState == "40001" || sqlState == "40P01") {
    cause = QStringLiteral("其他收银台正在同时修改同一数据");
    retryable = true;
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
  Result result(PQexec(m_conn, sql.constData()), PQclear);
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
    Result prepared(PQprepare(m_conn, name.constData(), translated.sql.constData(), 0, nullptr),
                    PQclear);
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) Fail(prepared.get(), what);
    statement.name = name;
  }
  Result result(statement.name.isEmpty()
                    ? PQexecParams(m_conn, translated.sql.constData(), count, nullptr,
                                   values.data(), nullptr, nullptr, 0)
                    : PQexecPrepared(m_conn, statement.name.constData(), count, values.data(),
                                     nullptr, nullptr, 0),
                PQclear);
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
    Result result(PQexecParams(m_conn, "SELECT to_regclass($1) IS NOT NULL", 1, nullptr, values,
                               nullptr, nullptr, 0),
                  PQclear);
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
    case PostgresStatement::Kind::Schema:
      Run(statement, params, QStringLiteral("数据库语句无法执行"));
      m_changed = 0;
      m_knownTables.clear();
      return;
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

void PostgresDatabase::Begin() {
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
  const Result result(PQexec(m_conn, "COMMIT"), PQclear);
  if (PQstatus(m_conn) != CONNECTION_OK) {
    m_inTransaction = false;
    if (!transaction.isEmpty() && CommittedBeforeTheDrop(transaction)) return;
    throw DbError(QStringLiteral("数据提交失败：与数据库服务器 %1 的连接在提交时中断，本次保存未完成，"
                                 "请检查网络和服务器后重试")
                      .arg(m_address));
  }
  if (result == nullptr || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    Fail(result.get(), QStringLiteral("数据提交失败"));
  }
  NoteTransactionState();
  if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0) {
    m_knownTables.clear();
    throw DbError(QStringLiteral("数据提交失败：事务中出现错误，已撤销"));
  }
}

bool PostgresDatabase::CommittedBeforeTheDrop(const QByteArray &transaction) {
  if (!Reconnect()) {
    throw DbError(QStringLiteral("数据提交失败：与数据库服务器 %1 的连接在提交时中断，暂时无法确认本次是否"
                                 "已保存。服务器恢复后请先在单据查询中核对，再决定是否重做")
                      .arg(m_address));
  }
  const char *values[] = {transaction.constData()};
  const Result status(PQexecParams(m_conn, "SELECT txid_status($1::bigint)", 1, nullptr, values,
                                   nullptr, nullptr, 0),
                      PQclear);
  return PQresultStatus(status.get()) == PGRES_TUPLES_OK &&
         qstrcmp(PQgetvalue(status.get(), 0, 0), "committed") == 0;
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
  RunPlain((alone ? "SELECT pg_advisory_lock(" : "SELECT pg_advisory_lock_shared(") + key + ")",
           QStringLiteral("数据库语句无法执行"));
  m_turnHeld = (alone ? "SELECT pg_advisory_unlock(" : "SELECT pg_advisory_unlock_shared(") + key + ")";
}

void PostgresDatabase::EndTurn() {
  if (m_turnHeld.isEmpty()) return;
  const QByteArray unlock = std::exchange(m_turnHeld, QByteArray());
  // A dropped session has let go of its locks already.
  if (PQstatus(m_conn) == CONNECTION_OK) PQclear(PQexec(m_conn, unlock.constData()));
}

}  // namespace store
