#include "summaries/summary_rows.h"

#include <algorithm>
#include <vector>

#include "store/value_text.h"

namespace summaries {

QString SummaryRows::Joined(const QStringList &key) { return key.join(QChar(0x1f)); }

void SummaryRows::MergeInto(const SummaryTable &table, QStringList &into,
                            const QStringList &more) {
  // The line with the lowest rowid gives the texts of a row. On a server two tills may
  // commit out of rowid order, so a later write can still carry the first line.
  int firstColumn = -1;
  for (int i = 0; i < table.values.size(); ++i) {
    if (table.values[i].merge == Merge::First) firstColumn = i;
  }
  bool takeMore = false;
  if (firstColumn >= 0) {
    const QString &mine = into[firstColumn];
    const QString &theirs = more[firstColumn];
    takeMore = !theirs.isEmpty() && (mine.isEmpty() || Whole(theirs) < Whole(mine));
  }
  for (int i = 0; i < table.values.size(); ++i) {
    const QString &add = more[i];
    switch (table.values[i].merge) {
      case Merge::Sum:
        if (!add.isEmpty()) into[i] = store::IntegerText(Whole(into[i]) + Whole(add));
        break;
      case Merge::Max:
        if (!add.isEmpty() && (into[i].isEmpty() || Whole(add) > Whole(into[i]))) into[i] = add;
        break;
      case Merge::First:
      case Merge::FirstText:
        if (firstColumn >= 0 ? takeMore : !add.isEmpty()) into[i] = add;
        break;
    }
  }
}

void SummaryRows::Add(const QStringList &key, const QStringList &values) {
  const QString joined = Joined(key);
  auto found = m_values.find(joined);
  if (found == m_values.end()) {
    m_keys.append(key);
    m_values.insert(joined, values);
    return;
  }
  MergeInto(*m_table, *found, values);
}

namespace {

QString PartOf(const SummaryTable &table, const QStringList &key) {
  QStringList part;
  for (const int column : table.partKeys) part.append(key[column]);
  return SummaryRows::Joined(part);
}

// Rows per statement. Statements hold a power of two of rows up to this, so the statements a
// server prepares stay few.
constexpr qsizetype RowsPerStatement = 256;

qsizetype NextChunk(qsizetype left) {
  qsizetype chunk = RowsPerStatement;
  while (chunk > left) chunk /= 2;
  return chunk;
}

// sql with its bare "?" marks numbered from after + 1 on.
QString Numbered(const QString &sql, int after) {
  QString numbered;
  for (const QChar c : sql) {
    numbered += c;
    if (c == u'?') numbered += QString::number(++after);
  }
  return numbered;
}

// "(?1, ..., ?width)", "(?width+1, ...)" and so on for rows rows.
QString RowMarks(qsizetype rows, qsizetype width) {
  const QString tuple = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
  QStringList tuples;
  for (qsizetype row = 0; row < rows; ++row) tuples.append(Numbered(tuple, int(row * width)));
  return tuples.join(QLatin1Char(','));
}

}  // namespace

void SummaryRows::Write(store::Database &db, int year, WrittenParts *rebuilt,
                        const RowWritten &written) const {
  const QString table = store::Quoted(TableName(*m_table, year));
  QStringList keyColumns;
  for (const QString &key : m_table->keys) keyColumns.append(store::Quoted(key));
  QStringList valueColumns;
  QStringList takeNew;
  for (const SummaryColumn &value : m_table->values) {
    valueColumns.append(store::Quoted(value.name));
    takeNew.append(store::Quoted(value.name) + QStringLiteral(" = excluded.") + store::Quoted(value.name));
  }
  const qsizetype keyWidth = keyColumns.size();
  const QString keyList = keyColumns.join(QLatin1Char(','));

  // In the order of the table's key index: a large rebuild then fills its pages one after
  // another instead of all over the index.
  std::vector<const QStringList *> ordered;
  ordered.reserve(size_t(m_keys.size()));
  for (const QStringList &key : m_keys) ordered.push_back(&key);
  std::sort(ordered.begin(), ordered.end(),
            [](const QStringList *a, const QStringList *b) { return *a < *b; });

  // The stored rows of the keys that may be stored, read a batch of keys per statement.
  std::vector<const QStringList *> lookUp;
  QSet<QString> partsWritten;
  for (const QStringList *key : ordered) {
    bool known = true;
    if (rebuilt) {
      const QString part = PartOf(*m_table, *key);
      known = rebuilt->Holds(*m_table, part);
      partsWritten.insert(part);
    }
    if (known) lookUp.push_back(key);
  }
  // One SELECT per key joined by UNION ALL: each finds its row by the key's index, on both
  // engines, where a list of keys compared at once would be read by scanning the table.
  QStringList keyTests;
  for (const QString &column : keyColumns) keyTests.append(column + QStringLiteral(" = ?"));
  const QString selectOne = QStringLiteral("SELECT ") + keyList + QLatin1Char(',') +
                            valueColumns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table +
                            QStringLiteral(" WHERE ") + keyTests.join(QStringLiteral(" AND "));
  QHash<QString, QStringList> stored;
  for (size_t done = 0; done < lookUp.size();) {
    const qsizetype rows = NextChunk(qsizetype(lookUp.size() - done));
    QVariantList keyValues;
    QStringList selects;
    for (qsizetype i = 0; i < rows; ++i) {
      for (const QString &part : *lookUp[done + size_t(i)]) keyValues.append(part);
      selects.append(Numbered(selectOne, int(i * keyWidth)));
    }
    db.Each(selects.join(QStringLiteral(" UNION ALL ")), keyValues, [&](const store::Row &row) {
      stored.insert(Joined(row.first(keyWidth)), row.mid(keyWidth));
      return true;
    });
    done += size_t(rows);
  }

  // Every row merged with what is stored and written back, a batch per statement: a key
  // already there takes the merged values.
  const QString upsertEnd = QStringLiteral(" ON CONFLICT (") + keyList + QStringLiteral(") DO UPDATE SET ") +
                            takeNew.join(QLatin1Char(','));
  for (size_t done = 0; done < ordered.size();) {
    const qsizetype rows = NextChunk(qsizetype(ordered.size() - done));
    QVariantList values;
    for (qsizetype i = 0; i < rows; ++i) {
      const QStringList &key = *ordered[done + size_t(i)];
      const QString joined = Joined(key);
      const QStringList added = m_values.value(joined);
      QStringList row = added;
      const auto before = stored.constFind(joined);
      if (before != stored.constEnd()) {
        row = *before;
        MergeInto(*m_table, row, added);
      }
      for (const QString &part : key) values.append(part);
      for (const QString &value : row) values.append(value);
      if (written) written(key, added, row);
    }
    db.Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + keyList + QLatin1Char(',') +
                valueColumns.join(QLatin1Char(',')) + QStringLiteral(") VALUES ") +
                RowMarks(rows, keyWidth + valueColumns.size()) + upsertEnd,
            values);
    done += size_t(rows);
  }
  if (rebuilt) rebuilt->Add(*m_table, partsWritten);
}

}  // namespace summaries
