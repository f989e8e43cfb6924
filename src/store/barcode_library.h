#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringView>
#include <QVector>
#include <array>
#include <atomic>
#include <optional>

#include "store/database.h"

// The large barcode catalogue 商品基本信息2 held in memory: fields 1 to 5 of every record
// (barcode, name, unit, packing size, maker), in table order, split into five lists. It is
// loaded once per run on a worker thread with its own connection and read from the UI thread.
namespace store {

inline const QString BarcodeLibraryTable = QStringLiteral("商品基本信息2");

struct LibraryRecord {
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  QString maker;
  bool operator==(const LibraryRecord &) const = default;
};

// Sizes of the five lists for n records: q = n ÷ 5 in lists 1 to 4, the rest in list 5.
std::array<qint64, 5> LibraryListSizes(qint64 n);

class BarcodeLibrary {
 public:
  enum class State { NotLoaded, Loading, Loaded };

  // NotLoaded → Loading; false when a load was already started (one load per run).
  bool BeginLoad();
  // Reads the table through db (the worker's own connection; none loads nothing) and marks
  // the library loaded. Returns "" or the reason the read failed; then nothing is kept and the
  // library is back to not loaded, so a later load may try again.
  QString Load(Database *db);
  // Loading → NotLoaded when the load could not even begin (its reason is the caller's).
  void AbandonLoad();

  State CurrentState() const { return m_state.load(); }
  bool Loaded() const { return CurrentState() == State::Loaded; }
  // Records read so far and the records to read, for a progress indication.
  qint64 Progress() const { return m_progress.load(); }
  qint64 Total() const { return m_total.load(); }

  std::array<qint64, 5> ListSizes() const;
  // Record i of list (0..4).
  LibraryRecord Record(int list, qint64 i) const;
  // The first record in table order with this barcode; nothing before the load ends.
  std::optional<LibraryRecord> Find(const QString &barcode) const;

 private:
  // All texts live in one pool; a record is its five spans. Far less memory and time than
  // a million times five separate strings.
  struct Spans {
    quint32 start;
    std::array<quint16, 5> length;
  };
  LibraryRecord Make(const Spans &spans) const;

  mutable QMutex m_mutex;
  std::atomic<State> m_state{State::NotLoaded};
  std::atomic<qint64> m_progress{0};
  std::atomic<qint64> m_total{0};
  QString m_pool;
  QVector<Spans> m_records;
  std::array<qint64, 5> m_sizes{};
  QHash<QStringView, quint32> m_index;
};

// The first record in table order with this barcode, read from the table itself: for a library
// that grew after it was loaded (another till imported more). Nothing when the table has none.
std::optional<LibraryRecord> FindInLibraryTable(Database &db, const QString &barcode);

// The record a barcode finds the way the goods form looks it up: in the loaded library, else,
// for a library whose table grew since the load (another till imported more), in the table
// through db. Nothing before the load ends. The table's record count is read once, at the
// first barcode the loaded library lacks, so a long run of look-ups pays for it once.
class LibraryLookup {
 public:
  LibraryLookup(const BarcodeLibrary &library, Database &db) : m_library(library), m_db(db) {}
  // Throws DbError when the table cannot be read.
  std::optional<LibraryRecord> Find(const QString &barcode);

 private:
  const BarcodeLibrary &m_library;
  Database &m_db;
  std::optional<bool> m_tableGrew;
};

// Opens its own connection on the database file and loads the library (the worker's body).
QString CatalogueLoad(const QString &databasePath, BarcodeLibrary &library);

}  // namespace store
