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

}  // namespace

void SummaryRows::Write(store::Database &db, int year, WrittenParts *rebuilt,
                        const RowWritten &written) const {
  const QString table = store::Quoted(TableName(*m_table, year));
  QStringList keyColumns;
  QStringList keyTests;
  for (int i = 0; i < m_table->keys.size(); ++i) {
    keyColumns.append(store::Quoted(m_table->keys[i]));
    keyTests.append(store::Quoted(m_table->keys[i]) + QStringLiteral(" = ?") + QString::number(i + 1));
  }
  QStringList valueColumns;
  QStringList assignments;
  for (int i = 0; i < m_table->values.size(); ++i) {
    valueColumns.append(store::Quoted(m_table->values[i].name));
    assignments.append(store::Quoted(m_table->values[i].name) + QStringLiteral(" = ?") +
                       QString::number(i + 1));
  }
  const QString select = QStringLiteral("SELECT rowid, ") + valueColumns.join(QLatin1Char(',')) +
                         QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                         keyTests.join(QStringLiteral(" AND "));
  const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                         assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid = ?") +
                         QString::number(m_table->values.size() + 1);
  QStringList marks;
  for (int i = 1; i <= keyColumns.size() + valueColumns.size(); ++i) {
    marks.append(QStringLiteral("?") + QString::number(i));
  }
  const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                         (keyColumns + valueColumns).join(QLatin1Char(',')) +
                         QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                         QLatin1Char(')');

  // In the order of the table's key index: a large rebuild then fills its pages one after
  // another instead of all over the index.
  std::vector<const QStringList *> ordered;
  ordered.reserve(size_t(m_keys.size()));
  for (const QStringList &key : m_keys) ordered.push_back(&key);
  std::sort(ordered.begin(), ordered.end(),
            [](const QStringList *a, const QStringList *b) { return *a < *b; });

  QSet<QString> partsWritten;
  for (const QStringList *orderedKey : ordered) {
    const QStringList &key = *orderedKey;
    const QString joined = Joined(key);
    const QStringList added = m_values.value(joined);
    QStringList row = added;
    QVariantList keyValues;
    for (const QString &part : key) keyValues.append(part);
    bool known = true;
    if (rebuilt) {
      const QString part = PartOf(*m_table, key);
      known = rebuilt->Holds(*m_table, part);
      partsWritten.insert(part);
    }
    store::Rows stored;
    if (known) stored = db.Query(select, keyValues);
    if (stored.isEmpty()) {
      QVariantList values = keyValues;
      for (const QString &value : row) values.append(value);
      db.Exec(insert, values);
    } else {
      QStringList merged = stored.first().mid(1);
      MergeInto(*m_table, merged, row);
      row = merged;
      QVariantList values;
      for (const QString &value : row) values.append(value);
      values.append(stored.first().first().toLongLong());
      db.Exec(update, values);
    }
    if (written) written(key, added, row);
  }
  if (rebuilt) rebuilt->Add(*m_table, partsWritten);
}

}  // namespace summaries
