#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include "store/database.h"
#include "summaries/summary_tables.h"

// What a document (or a whole year, when rebuilding) adds to one summary table, gathered
// per key in memory and then written: each key read once, merged and written back.
namespace summaries {

class SummaryRows {
 public:
  explicit SummaryRows(const SummaryTable &table) : m_table(&table) {}

  // Adds values (one text per value column of the table, in order) under key. A Sum or
  // Max column takes a whole number; an empty text adds nothing.
  void Add(const QStringList &key, const QStringList &values);
  bool IsEmpty() const { return m_keys.isEmpty(); }
  qsizetype Size() const { return m_keys.size(); }
  const QList<QStringList> &Keys() const { return m_keys; }
  QStringList ValuesOf(const QStringList &key) const { return m_values.value(Joined(key)); }

  // Writes every key into the year's table: merged into the stored row, or a new row. fresh
  // says the table holds none of the keys (a rebuild), so nothing is read first. Returns the
  // rows as they now stand, by key.
  QHash<QString, QStringList> Write(store::Database &db, int year, bool fresh) const;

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
