#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

#include "store/database.h"
#include "summaries/summary_tables.h"

// What a document (or a whole year, when rebuilding) adds to one summary table, gathered
// per key in memory and then written: each key read once, merged and written back.
namespace summaries {

// During a rebuild, which parts of each table (see SummaryTable::partKeys) have been written:
// the tables start empty, so a key of a part not written yet cannot be there.
class WrittenParts {
 public:
  bool Holds(const SummaryTable &table, const QString &part) const {
    return m_parts.value(&table).contains(part);
  }
  void Add(const SummaryTable &table, const QSet<QString> &parts) { m_parts[&table].unite(parts); }

 private:
  QHash<const SummaryTable *, QSet<QString>> m_parts;
};

class SummaryRows {
 public:
  explicit SummaryRows(const SummaryTable &table) : m_table(&table) {}

  // Adds values (one text per value column of the table, in order) under key. A Sum or
  // Max column takes a whole number; an empty text adds nothing.
  void Add(const QStringList &key, const QStringList &values);
  bool IsEmpty() const { return m_keys.isEmpty(); }
  qsizetype Size() const { return m_keys.size(); }

  // Told of each row written: its key, what was added and the row as it now stands.
  using RowWritten = std::function<void(const QStringList &key, const QStringList &added,
                                        const QStringList &now)>;

  // Writes every key into the year's table, in key order: merged into the stored row, or a
  // new row. In a rebuild, rebuilt tells which keys cannot be stored yet, so they are not read
  // first, and learns the parts written.
  void Write(store::Database &db, int year, WrittenParts *rebuilt = nullptr,
             const RowWritten &written = {}) const;

  static QString Joined(const QStringList &key);
  // Merges more into into by the table's rules.
  static void MergeInto(const SummaryTable &table, QStringList &into, const QStringList &more);

 private:
  const SummaryTable *m_table;
  QList<QStringList> m_keys;
  QHash<QString, QStringList> m_values;
};

// A whole number kept in a summary cell (empty reads 0).
inline qint64 Whole(const QString &text) { return text.toLongLong(); }

}  // namespace summaries
