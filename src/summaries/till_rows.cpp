/*
 * Reads a summary table and folds the rows that differ only in their till into one row per key.
 * The till column is left out of the SELECT, so rows of several tills arrive with equal keys; a
 * hash finds the row already collected, and the table's merge rules join the values.
 */
#include "summaries/till_rows.h"

#include <QHash>
#include <algorithm>

#include "store/schema.h"
#include "summaries/summary_rows.h"

namespace summaries {

MergedRows ReadAllTills(store::Database &db, const SummaryTable &table, int year,
                        const QList<QPair<QString, QString>> &equal) {
  MergedRows merged;
  QStringList selected;
  for (const QString &key : table.keys) {
    if (key == TillKey) continue;
    merged.columns.append(key);
    selected.append(store::Quoted(key));
  }
  const qsizetype keyWidth = merged.columns.size();
  for (const SummaryColumn &value : table.values) {
    merged.columns.append(value.name);
    selected.append(store::Quoted(value.name));
  }
  QString sql = QStringLiteral("SELECT ") + selected.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                store::Quoted(TableName(table, year));
  QStringList tests;
  QVariantList params;
  for (const auto &[column, value] : equal) {
    params.append(value);
    // The value is appended before its number is taken, so the first test reads ?1, matching the
    // first parameter.
    tests.append(store::Quoted(column) + QStringLiteral(" = ?") + QString::number(params.size()));
  }
  if (!tests.isEmpty()) sql += QStringLiteral(" WHERE ") + tests.join(QStringLiteral(" AND "));

  // Holds positions, not pointers, because appending may move the rows in memory. The sort below
  // makes the positions stale, so it has to come last.
  QHash<QString, qsizetype> rowOfKey;
  db.Each(sql, params, [&](const store::Row &row) {
    const QString key = SummaryRows::Joined(row.first(keyWidth));
    const auto found = rowOfKey.constFind(key);
    if (found == rowOfKey.constEnd()) {
      rowOfKey.insert(key, merged.rows.size());
      merged.rows.append(row);
      return true;
    }
    QStringList values = merged.rows[*found].mid(keyWidth);
    // Only the value columns are merged; they stand in the order of table.values, as selected
    // above.
    SummaryRows::MergeInto(table, values, row.mid(keyWidth));
    store::Row &into = merged.rows[*found];
    into = into.first(keyWidth) + values;
    return true;
  });
  // Keys compare as text, column by column, so "10" comes before "2".
  std::sort(merged.rows.begin(), merged.rows.end(), [&](const store::Row &a, const store::Row &b) {
    return a.first(keyWidth) < b.first(keyWidth);
  });
  return merged;
}

}  // namespace summaries
