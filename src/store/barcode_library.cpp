/*
 * Keeps the barcode library in memory and answers lookups from it. BeginLoad claims the load for
 * one caller; Load then reads the table into local buffers without holding the mutex and moves
 * them into place under it, so a reader does not meet a half-filled library. The texts lie in one
 * pool string, and records and index refer to positions in it. LibraryLookup falls back on the
 * table when its record count no longer matches.
 */
#include "store/barcode_library.h"

#include <QMutexLocker>

namespace store {

// The last list takes the remainder: 13 records give 2, 2, 2, 2 and 5.
std::array<qint64, 5> LibraryListSizes(qint64 n) {
  const qint64 q = n / 5;
  return {q, q, q, q, n - 4 * q};
}

bool BarcodeLibrary::BeginLoad() {
  State expected = State::NotLoaded;
  // Succeeds only from NotLoaded, so of several callers one gets true. AbandonLoad makes a new
  // attempt possible.
  return m_state.compare_exchange_strong(expected, State::Loading);
}

QString BarcodeLibrary::Load(Database *database) {
  QString pool;
  QVector<Spans> records;
  QString failure;
  if (database != nullptr) try {
    Database &db = *database;
    // One read transaction: the count and the records come from the same snapshot, while
    // the shop's own connection goes on writing.
    db.BeginRead();
    const QStringList columns = db.Columns(BarcodeLibraryTable);
    const qint64 n = columns.isEmpty() ? 0 : db.RecordCount(BarcodeLibraryTable);
    m_total = n;
    if (n > 0) {
      QStringList fields;
      for (int c = 1; c <= 5; ++c) {
        // A missing column is read as empty text, so a row has five fields whatever the table
        // looks like.
        fields << (c < columns.size() ? Quoted(columns[c]) : QStringLiteral("''"));
      }
      records.reserve(n);
      pool.reserve(n * 40);
      // Table order: SQLite's rowid; on a server the first column, the record number
      // (the identity column when the program made the table).
      db.Each(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                  .arg(fields.join(QStringLiteral(", ")), Quoted(BarcodeLibraryTable),
                       db.Kind() == Database::Engine::Sqlite ? QStringLiteral("rowid")
                                                             : Quoted(columns[0])),
              {}, [&](const Row &row) {
                Spans spans{quint32(pool.size()), {}};
                for (int f = 0; f < 5; ++f) {
                  const QString &text = row[f];
                  // Lengths are stored in 16 bits; a longer text is cut at 65535 characters so
                  // that the positions after it stay right.
                  const qsizetype length = qMin<qsizetype>(text.size(), 0xFFFF);
                  pool.append(QStringView(text).first(length));
                  spans.length[f] = quint16(length);
                }
                records.append(spans);
                // Progress is published once every 16384 records.
                if ((records.size() & 0x3FFF) == 0) m_progress = records.size();
                return records.size() < n;
              });
    }
    db.Commit();
  } catch (const DbError &e) {
    failure = e.message();
    try {
      // An error of the rollback itself is dropped, so the first failure is the one reported.
      database->Rollback();
    } catch (const DbError &) {
    }
  }
  if (!failure.isEmpty()) {
    // A half-read library would answer "unknown" for barcodes it never reached.
    AbandonLoad();
    return failure;
  }
  // Records that went missing between count and read stay empty, as the list sizes were set
  // from the count.
  const qint64 n = qMax<qint64>(m_total.load(), records.size());
  while (records.size() < n) records.append(Spans{quint32(pool.size()), {}});

  QMutexLocker lock(&m_mutex);
  m_pool = std::move(pool);
  m_records = std::move(records);
  m_sizes = LibraryListSizes(n);
  m_index.clear();
  m_index.reserve(m_records.size());
  // Backwards, so the first record of a barcode in table order is the one kept.
  for (qsizetype i = m_records.size() - 1; i >= 0; --i) {
    const Spans &spans = m_records[i];
    // The keys are views into m_pool, so the index must be rebuilt whenever the pool changes.
    m_index.insert(QStringView(m_pool).sliced(spans.start, spans.length[0]), quint32(i));
  }
  m_progress = m_records.size();
  // Set last, since Find tests the state before it takes the mutex.
  m_state = State::Loaded;
  return failure;
}

void BarcodeLibrary::AbandonLoad() {
  m_progress = 0;
  m_total = 0;
  m_state = State::NotLoaded;
}

std::array<qint64, 5> BarcodeLibrary::ListSizes() const {
  QMutexLocker lock(&m_mutex);
  return m_sizes;
}

// The caller must hold m_mutex. Fields lie end to end: with start 100 and lengths 13, 4, 0, the
// second begins at 113 and the fourth at 117.
LibraryRecord BarcodeLibrary::Make(const Spans &spans) const {
  QString texts[5];
  qsizetype at = spans.start;
  for (int f = 0; f < 5; ++f) {
    texts[f] = m_pool.mid(at, spans.length[f]);
    at += spans.length[f];
  }
  return {texts[0], texts[1], texts[2], texts[3], texts[4]};
}

LibraryRecord BarcodeLibrary::Record(int list, qint64 i) const {
  QMutexLocker lock(&m_mutex);
  if (list < 0 || list > 4 || i < 0 || i >= m_sizes[list]) return {};
  // The first four lists are equally long, so with 13 records list 4 starts at 2 * 4 = 8.
  const qint64 first = m_sizes[0] * list;
  return Make(m_records[first + i]);
}

std::optional<LibraryRecord> BarcodeLibrary::Find(const QString &barcode) const {
  if (!Loaded()) return std::nullopt;
  QMutexLocker lock(&m_mutex);
  const auto found = m_index.constFind(QStringView(barcode));
  if (found == m_index.constEnd()) return std::nullopt;
  return Make(m_records[found.value()]);
}

std::optional<LibraryRecord> FindInLibraryTable(Database &db, const QString &barcode) {
  const QStringList columns = db.Columns(BarcodeLibraryTable);
  if (columns.size() < 6) return std::nullopt;
  QStringList fields;
  for (int c = 1; c <= 5; ++c) fields << Quoted(columns[c]);
  const Rows rows = db.Query(
      QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY %4 LIMIT 1")
          .arg(fields.join(QStringLiteral(", ")), Quoted(BarcodeLibraryTable), fields[0],
               db.Kind() == Database::Engine::Sqlite ? QStringLiteral("rowid") : Quoted(columns[0])),
      {barcode});
  if (rows.isEmpty()) return std::nullopt;
  const Row &row = rows.first();
  return LibraryRecord{row[0], row[1], row[2], row[3], row[4]};
}

std::optional<LibraryRecord> LibraryLookup::Find(const QString &barcode) {
  if (std::optional<LibraryRecord> record = m_library.Find(barcode)) return record;
  if (!m_library.Loaded()) return std::nullopt;
  // The table is counted at the first miss and the answer kept, so later misses do not count it
  // again.
  if (!m_tableGrew) m_tableGrew = m_db.RecordCount(BarcodeLibraryTable) != m_library.Total();
  if (!*m_tableGrew) return std::nullopt;
  return FindInLibraryTable(m_db, barcode);
}

QString CatalogueLoad(const QString &databasePath, BarcodeLibrary &library) {
  QString error;
  std::unique_ptr<Database> db = Database::OpenLocation(databasePath, &error);
  if (!db) {
    // Gives the claim back, so that a later BeginLoad can succeed.
    library.AbandonLoad();
    return error;
  }
  return library.Load(db.get());
}

}  // namespace store
