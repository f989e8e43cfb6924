/*
 * Implements the engine-independent side of the database layer: reading helpers built on the
 * virtual EachCells, and the retry loop for writing transactions. Query, Scalar and RecordCount
 * all end in Each, which turns a row's cells into texts; a cell comes from a live SQLite
 * statement, a libpq result or views read beforehand. RunInTransaction takes a turn, begins, runs
 * the work and commits, starting over after a retryable DbError.
 */
#include "store/database.h"

#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace store {

QString Quoted(const QString &identifier) {
  QString escaped = identifier;
  // An inner quote is doubled so it cannot end the identifier: a"b becomes "a""b".
  escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

int Cells::Count() const {
  return m_stmt ? sqlite3_column_count(m_stmt) : m_columns;
}

QString Cells::Text(int column) const {
  const QByteArrayView bytes = Utf8(column);
  return bytes.data() ? QString::fromUtf8(bytes) : QString();
}

QByteArrayView Cells::Utf8(int column) const {
  if (m_read) return column >= 0 && column < m_columns ? m_read[column] : QByteArrayView();
  if (m_stmt) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!text) return {};
    // The length is asked for after sqlite3_column_text, which may convert the value; it then
    // counts the UTF-8 bytes of that text.
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
  }
  if (column < 0 || column >= m_columns || PQgetisnull(m_result, m_row, column)) return {};
  return QByteArrayView(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
}

std::unique_ptr<Database> Database::OpenLocation(const QString &location, QString *error) {
  if (location.startsWith(QLatin1String("postgresql://")) ||
      location.startsWith(QLatin1String("postgres://"))) {
    return Connect(location, error);
  }
  return Open(location, error, false);
}

void Database::Each(const QString &sql, const QVariantList &params,
                    const std::function<bool(const Row &)> &fn) {
  // One Row is refilled for every record, so fn must copy what it wants to keep.
  Row row;
  EachCells(sql, params, [&](const Cells &cells) {
    const int columns = cells.Count();
    row.clear();
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) row.append(cells.Text(c));
    return fn(row);
  });
}

Rows Database::Query(const QString &sql, const QVariantList &params) {
  Rows rows;
  Each(sql, params, [&rows](const Row &row) {
    rows.append(row);
    return true;
  });
  return rows;
}

QString Database::Scalar(const QString &sql, const QVariantList &params) {
  QString value;
  Each(sql, params, [&value](const Row &row) {
    if (!row.isEmpty()) value = row.first();
    return false;
  });
  return value;
}

qint64 Database::RecordCount(const QString &table) {
  // A missing table yields no row, and the empty text converts to 0.
  return Scalar(QStringLiteral("SELECT count(*) FROM ") + Quoted(table)).toLongLong();
}

void Database::BeforeWrite() {
  // m_inHook keeps a write made by the hook from starting it again; inside an open transaction the
  // hook is skipped.
  if (!m_beforeWrite || m_inHook || InTransaction()) return;
  m_inHook = true;
  m_beforeWrite();
  m_inHook = false;
}

namespace {
// A failing rollback is swallowed so the caller still reports the error that led to it.
void RollBackQuietly(Database &db) {
  try {
    db.Rollback();
  } catch (const DbError &) {
  }
}

// Two tills colliding on the same goods usually clear within a few tries; the growing,
// randomised pause keeps them from colliding again in lockstep.
constexpr int CollisionTries = 40;
// Two tills that both write the whole time (each sale counts the year's sales for its number
// and touches the same stock) collide on nearly every pair; without a turn of its own the
// slower one may lose every time.
constexpr int AttemptsBeforeTurnAlone = 2;

std::atomic<qint64> collisionRetries{0};
}  // namespace

qint64 CollisionRetries() { return collisionRetries.load(); }

QString RunInTransaction(Database &db, const std::function<void()> &work) {
  for (int attempt = 1;; ++attempt) {
    try {
      // Attempts 1 and 2 share the turn; from the third on it is asked for alone.
      db.TakeTurn(attempt > AttemptsBeforeTurnAlone);
      db.Begin();
      work();
      db.Commit();
      db.EndTurn();
      return {};
    } catch (const DbError &e) {
      RollBackQuietly(db);
      db.EndTurn();
      if (!e.retryable() || attempt >= CollisionTries) return e.message();
      ++collisionRetries;
      // The bound is exclusive: attempt 1 waits 1 to 4 ms, and from attempt 20 on 1 to 59 ms.
      const int ceiling = qMin(2 + attempt * 3, 60);
      QThread::msleep(QRandomGenerator::global()->bounded(1, ceiling));
    } catch (const std::exception &e) {
      RollBackQuietly(db);
      db.EndTurn();
      return QString::fromUtf8(e.what());
    }
  }
}

}  // namespace store
