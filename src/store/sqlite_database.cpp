#include "store/sqlite_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace store {

namespace {

bool IsMissingTable(const char *message) {
  return message != nullptr && QByteArray(message).startsWith("no such table");
}

// SQLite writes the text "SQLite format 3\0" at the start of every database file; an
// empty file is a database nobody has written yet.
bool LooksLikeSqlite(const QString &path, QString *reason) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *reason = file.errorString();
    return false;
  }
  const QByteArray head = file.read(16);
  if (head.isEmpty()) return true;
  if (head != QByteArray("SQLite format 3\0", 16)) {
    *reason = QStringLiteral("文件不是本程序的数据库（SQLite）格式");
    return false;
  }
  return true;
}

// What the shop owner can do something about, in words; SQLite's own text follows for support.
QString Cause(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
      return QStringLiteral("磁盘空间已满");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("数据文件正被其他程序使用");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return QStringLiteral("数据文件无法写入");
    case SQLITE_IOERR:
      return QStringLiteral("数据文件读写出错");
    case SQLITE_CONSTRAINT:
      // The unique indexes on document and card numbers: a number another writer already
      // stored.
      if (code == SQLITE_CONSTRAINT_UNIQUE) return QStringLiteral("单号或卡号与已有记录重复");
      return {};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("数据文件已损坏");
    default:
      return {};
  }
}

}  // namespace

std::unique_ptr<Database> Database::Open(const QString &path, QString *error,
                                         bool createIfMissing) {
  QString reason;
  const bool exists = QFileInfo::exists(path);
  if (exists && !LooksLikeSqlite(path, &reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  if (!exists && !createIfMissing) {
    if (error) *error = QStringLiteral("文件不存在");
    return nullptr;
  }
  sqlite3 *db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
  if (!exists) flags |= SQLITE_OPEN_CREATE;
  const QByteArray file = QFile::encodeName(path);
  if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
    if (error) *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("无法打开");
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 3000);
  sqlite3_extended_result_codes(db, 1);
  std::unique_ptr<Database> result(new SqliteDatabase(db, path));
  try {
    // Reading the schema proves the file is a usable database before anything is written.
    result->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // A confirmed sale must survive a power cut: full sync on every commit.
    result->ExecScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"));
  } catch (const DbError &e) {
    if (error) *error = e.message();
    return nullptr;
  }
  return result;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenAsItStands(const QString &path,
                                                               QString *error) {
  QString reason;
  if (!QFileInfo::exists(path)) reason = QStringLiteral("文件不存在");
  if (reason.isEmpty() && !LooksLikeSqlite(path, &reason) && reason.isEmpty()) {
    reason = QStringLiteral("无法读取");
  }
  if (!reason.isEmpty()) {
    if (error) *error = reason;
    return nullptr;
  }
  sqlite3 *db = nullptr;
  const QByteArray file = QFile::encodeName(path);
  if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    if (error) *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("无法打开");
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 3000);
  sqlite3_extended_result_codes(db, 1);
  auto result = std::make_unique<SqliteDatabase>(db, path);
  try {
    result->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (const DbError &e) {
    if (error) *error = e.message();
    return nullptr;
  }
  return result;
}

struct SqliteDatabase::WriteGuard {
  QList<QByteArray> writable;  // "schema.table"
  QString refusal;
  // Whether the statement being prepared was refused: SQLite reports a refusal met inside
  // its own work (a table-valued pragma) as a plain error.
  bool refused = false;
};

namespace {

// Pragmas that take an argument and still only read: the table and index descriptions the
// store asks for (pragma_table_info) and the checks of a file.
bool ReadingPragma(const char *name) {
  static const QList<QByteArray> reading = {"table_info",  "table_xinfo",     "index_list",
                                            "index_info",  "index_xinfo",     "foreign_key_list",
                                            "quick_check", "integrity_check", "table_list"};
  return name != nullptr && reading.contains(QByteArray(name));
}

bool IsSchemaTable(const char *table) {
  return qstrcmp(table, "sqlite_master") == 0 || qstrcmp(table, "sqlite_temp_master") == 0 ||
         qstrcmp(table, "sqlite_schema") == 0 || qstrcmp(table, "sqlite_temp_schema") == 0;
}

// What the guard says of one thing a statement would do.
int Verdict(const SqliteDatabase::WriteGuard &guard, int action, const char *first,
            const char *second, const char *database) {
  switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      return SQLITE_OK;
    case SQLITE_UPDATE:
      // SQLite's own bookkeeping of a schema as it reads it (a table-valued pragma); a
      // statement cannot change the schema table unless a pragma allows it, and pragmas that
      // set are refused.
      if (first != nullptr && IsSchemaTable(first)) return SQLITE_OK;
      [[fallthrough]];
    case SQLITE_INSERT:
    case SQLITE_DELETE:
      return database != nullptr && first != nullptr &&
                     guard.writable.contains(QByteArray(database) + '.' + QByteArray(first))
                 ? SQLITE_OK
                 : SQLITE_DENY;
    case SQLITE_PRAGMA:
      return second == nullptr || ReadingPragma(first) ? SQLITE_OK : SQLITE_DENY;
    default:
      // Every change of a schema, ATTACH and DETACH, ANALYZE, REINDEX.
      return SQLITE_DENY;
  }
}

// SQLite asks this while it prepares each statement, and each statement of the triggers it
// fires: those name the table they write and the database it lives in (the trigger's own).
int GuardStatement(void *data, int action, const char *first, const char *second,
                   const char *database, const char * /*trigger*/) {
  auto &guard = *static_cast<SqliteDatabase::WriteGuard *>(data);
  const int verdict = Verdict(guard, action, first, second, database);
  if (verdict == SQLITE_DENY) guard.refused = true;
  return verdict;
}

}  // namespace

void SqliteDatabase::RefuseWritesExcept(const QList<WritableTable> &writable,
                                        const QString &refusal) {
  auto guard = std::make_unique<WriteGuard>();
  for (const auto &[schema, table] : writable) guard->writable.append((schema + '.' + table).toUtf8());
  guard->refusal = refusal;
  // Statements prepared before now were never judged.
  for (sqlite3_stmt *stmt : std::as_const(m_statements)) sqlite3_finalize(stmt);
  m_statements.clear();
  sqlite3_set_authorizer(m_db, GuardStatement, guard.get());
  m_guard = std::move(guard);
}

SqliteDatabase::SqliteDatabase(sqlite3 *db, QString path) : Database(std::move(path)), m_db(db) {}

std::unique_ptr<Database> SqliteDatabase::OpenReader() {
  if (m_guard) return nullptr;
  // A file that cannot be opened again gives no reader; the caller reads on this one.
  QString error;
  return Database::Open(Path(), &error, false);
}

void SqliteDatabase::SetPageCacheMegabytes(int megabytes) {
  // Negative sizes are in kibibytes; 2000 of them is SQLite's usual cache.
  const int kibibytes = megabytes > 0 ? megabytes * 1024 : 2000;
  try {
    Exec(QStringLiteral("PRAGMA cache_size = -") + QString::number(kibibytes));
  } catch (const DbError &) {
    // Only a matter of speed: the work goes on with the cache it has.
  }
}

SqliteDatabase::~SqliteDatabase() {
  for (sqlite3_stmt *stmt : std::as_const(m_statements)) sqlite3_finalize(stmt);
  sqlite3_close_v2(m_db);
}

[[noreturn]] void SqliteDatabase::Fail(const QString &what) {
  // A statement the write guard refused is told in the guard's words alone.
  if (m_guard && (m_guard->refused || (sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_AUTH)) {
    throw DbError(m_guard->refusal);
  }
  const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
  const QString cause = Cause(sqlite3_extended_errcode(m_db));
  throw DbError(what + QStringLiteral("：") +
                (cause.isEmpty() ? detail : cause + QStringLiteral("（") + detail + QStringLiteral("）")));
}

sqlite3_stmt *SqliteDatabase::Prepare(const QString &sql, bool *missingTable) {
  *missingTable = false;
  if (m_guard) m_guard->refused = false;
  auto it = m_statements.constFind(sql);
  if (it != m_statements.constEnd()) {
    sqlite3_reset(it.value());
    sqlite3_clear_bindings(it.value());
    return it.value();
  }
  sqlite3_stmt *stmt = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt, nullptr) != SQLITE_OK) {
    if (IsMissingTable(sqlite3_errmsg(m_db))) {
      *missingTable = true;
      return nullptr;
    }
    Fail(QStringLiteral("数据库语句无法执行"));
  }
  if (stmt == nullptr) return nullptr;  // only white space or a comment
  // Statements that name a table which may be dropped or created later are cheap to
  // prepare again; only the cache would keep them alive past a schema change, and SQLite
  // re-prepares those transparently.
  m_statements.insert(sql, stmt);
  return stmt;
}

void SqliteDatabase::Bind(sqlite3_stmt *stmt, const QVariantList &params) {
  for (int i = 0; i < params.size(); ++i) {
    const QVariant &v = params[i];
    int rc = SQLITE_OK;
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::Bool:
        rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
        break;
      default: {
        if (v.isNull() && v.typeId() != QMetaType::QString) {
          rc = sqlite3_bind_null(stmt, i + 1);
        } else {
          const QByteArray text = v.toString().toUtf8();
          rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
        }
      }
    }
    if (rc != SQLITE_OK) Fail(QStringLiteral("参数无法绑定"));
  }
}

void SqliteDatabase::EachCells(const QString &sql, const QVariantList &params,
                               const std::function<bool(const Cells &)> &fn) {
  bool missing = false;
  sqlite3_stmt *stmt = Prepare(sql, &missing);
  if (missing || stmt == nullptr) return;
  Bind(stmt, params);
  // Each row's cells are read at once under one hold of the connection's lock: asked for one
  // by one, every cell would take and give back the lock twice, which on a long walk costs
  // more than the cell itself. The texts stay valid until the next step.
  const int columns = sqlite3_column_count(stmt);
  std::vector<QByteArrayView> read(size_t(std::max(columns, 0)));
  const Cells cells(read.data(), columns);
  sqlite3_mutex *lock = sqlite3_db_mutex(m_db);
  while (true) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      sqlite3_reset(stmt);
      if (IsMissingTable(sqlite3_errmsg(m_db))) return;  // dropped since it was prepared
      Fail(QStringLiteral("数据读取失败"));
    }
    // Held, the lock makes the row's values safe to read through: one call per cell.
    sqlite3_mutex_enter(lock);
    for (int column = 0; column < columns; ++column) {
      sqlite3_value *value = sqlite3_column_value(stmt, column);
      const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
      read[size_t(column)] = text ? QByteArrayView(text, sqlite3_value_bytes(value)) : QByteArrayView();
    }
    sqlite3_mutex_leave(lock);
    if (!fn(cells)) break;
  }
  sqlite3_reset(stmt);
}

void SqliteDatabase::Exec(const QString &sql, const QVariantList &params) {
  BeforeWrite();
  bool missing = false;
  sqlite3_stmt *stmt = Prepare(sql, &missing);
  if (missing) Fail(QStringLiteral("数据表不存在"));
  if (stmt == nullptr) return;
  Bind(stmt, params);
  int rc = sqlite3_step(stmt);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) Fail(QStringLiteral("数据写入失败"));
}

void SqliteDatabase::ExecScript(const QString &sql) {
  char *message = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  if (m_guard) m_guard->refused = false;
  const int rc = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    if (m_guard && (m_guard->refused || (rc & 0xff) == SQLITE_AUTH)) {
      throw DbError(m_guard->refusal);
    }
    // A full disk met by a pragma (the write-ahead log made at opening) is named as such.
    const QString cause = Cause(sqlite3_extended_errcode(m_db));
    throw DbError(QStringLiteral("数据库语句无法执行：") +
                  (cause.isEmpty() ? text : cause + QStringLiteral("（") + text + QStringLiteral("）")));
  }
}

qint64 SqliteDatabase::LastInsertRowId() { return sqlite3_last_insert_rowid(m_db); }

int SqliteDatabase::ChangedRows() const { return sqlite3_changes(m_db); }

bool SqliteDatabase::TableExists(const QString &table) {
  return !Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"),
                 {table})
              .isEmpty();
}

QStringList SqliteDatabase::Columns(const QString &table) {
  QStringList names;
  for (const Row &row : Query(QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"),
                              {table})) {
    names.append(row.value(0));
  }
  return names;
}

QStringList SqliteDatabase::Tables() {
  QStringList names;
  for (const Row &row :
       Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                            "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"))) {
    names.append(row.value(0));
  }
  return names;
}

void SqliteDatabase::Begin() {
  BeforeWrite();
  Exec(QStringLiteral("BEGIN IMMEDIATE"));
}
// A deferred transaction never holds the write lock against the shop's own connection. It
// writes nothing, so it is no reason for the day's copy either.
void SqliteDatabase::BeginRead() { ExecScript(QStringLiteral("BEGIN DEFERRED")); }
void SqliteDatabase::Commit() { Exec(QStringLiteral("COMMIT")); }
void SqliteDatabase::Rollback() {
  if (InTransaction()) ExecScript(QStringLiteral("ROLLBACK"));
}
bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

QString SqliteDatabase::Describe() const {
  return QStringLiteral("SQLite ") + QDir::toNativeSeparators(Path());
}

}  // namespace store
