#include "summaries/till_rows.h"

#include <algorithm>

#include "store/repeated_cells.h"
#include "store/schema.h"
#include "summaries/summary_rows.h"

namespace summaries {

namespace {

// Key order: the key texts compared one after another, as QStringList's operator< does,
// without copying the keys out of the rows.
bool KeyBefore(const store::Row &a, const store::Row &b, qsizetype keyWidth) {
  for (qsizetype column = 0; column < keyWidth; ++column) {
    const int order = a[column].compare(b[column]);
    if (order != 0) return order < 0;
  }
  return false;
}

// A NULL key cell is the same key as an empty one, as their texts are.
bool SameBytes(QByteArrayView a, const std::string &b) {
  return std::string_view(a.data() ? a.data() : "", size_t(a.size())) == b;
}

}  // namespace

QStringList MergedColumns(const SummaryTable &table) {
  QStringList columns;
  for (const QString &key : table.keys) {
    if (key != TillKey) columns.append(key);
  }
  for (const SummaryColumn &value : table.values) columns.append(value.name);
  return columns;
}

QByteArrayView MergedCells::Utf8(int column) const {
  if (column < 0 || size_t(column) >= m_bytes.size() || m_null[size_t(column)]) return {};
  const std::string &bytes = m_bytes[size_t(column)];
  return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

QString MergedCells::Text(int column) const {
  const QByteArrayView bytes = Utf8(column);
  return bytes.data() ? QString::fromUtf8(bytes) : QString();
}

qint64 MergedCells::Whole(int column) const {
  // Plain digits, the form the summaries write, are read in place; any other text as its
  // text reads.
  const QByteArrayView bytes = Utf8(column);
  qsizetype at = 0;
  const bool negative = !bytes.isEmpty() && bytes[0] == '-';
  if (negative) ++at;
  if (bytes.size() - at > 0 && bytes.size() - at <= 18) {
    qint64 value = 0;
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
      value = value * 10 + (bytes[at] - '0');
    }
    if (at == bytes.size()) return negative ? -value : value;
  }
  return summaries::Whole(Text(column));
}

void EachMergedRow(store::Database &db, const SummaryTable &table, int year,
                   const QList<QPair<QString, QString>> &equal,
                   const std::function<void(const MergedCells &)> &fn) {
  const QStringList columns = MergedColumns(table);
  const int width = int(columns.size());
  const int keyWidth = width - int(table.values.size());
  QStringList selected;
  for (const QString &column : columns) selected.append(store::Quoted(column));
  const QStringList order = selected.mid(0, keyWidth);
  QString sql = QStringLiteral("SELECT ") + selected.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                store::Quoted(TableName(table, year));
  QStringList tests;
  QVariantList params;
  for (const auto &[column, value] : equal) {
    params.append(value);
    tests.append(store::Quoted(column) + QStringLiteral(" = ?") + QString::number(params.size()));
  }
  if (!tests.isEmpty()) sql += QStringLiteral(" WHERE ") + tests.join(QStringLiteral(" AND "));
  // In the order of the table's key index: the tills' rows of one key come one after
  // another, so each key is merged as its rows come and given once the next key begins. The
  // till is left out of the order: a table of an older version, read to find it out, has none.
  sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));

  MergedCells row;
  row.m_bytes.resize(size_t(width));
  row.m_null.assign(size_t(width), 0);
  bool held = false;
  std::vector<QByteArrayView> cells;
  cells.resize(size_t(width));
  db.EachCells(sql, params, [&](const store::Cells &record) {
    for (int column = 0; column < width; ++column) cells[size_t(column)] = record.Utf8(column);
    bool sameKey = held;
    for (int column = 0; sameKey && column < keyWidth; ++column) {
      sameKey = SameBytes(cells[size_t(column)], row.m_bytes[size_t(column)]);
    }
    if (sameKey) {
      // Another till's row of the key: merged by the table's rules on their texts.
      QStringList into;
      QStringList more;
      for (int column = keyWidth; column < width; ++column) {
        into.append(row.Text(column));
        more.append(record.Text(column));
      }
      SummaryRows::MergeInto(table, into, more);
      for (int column = keyWidth; column < width; ++column) {
        const QString &text = into[column - keyWidth];
        row.m_bytes[size_t(column)] = text.toStdString();
        row.m_null[size_t(column)] = text.isNull();
      }
      return true;
    }
    if (held) fn(row);
    for (int column = 0; column < width; ++column) {
      const QByteArrayView bytes = cells[size_t(column)];
      row.m_null[size_t(column)] = bytes.data() == nullptr;
      row.m_bytes[size_t(column)].assign(bytes.data() ? bytes.data() : "", size_t(bytes.size()));
    }
    held = true;
    return true;
  });
  if (held) fn(row);
}

MergedRows ReadAllTills(store::Database &db, const SummaryTable &table, int year,
                        const QList<QPair<QString, QString>> &equal) {
  MergedRows merged;
  merged.columns = MergedColumns(table);
  const qsizetype width = merged.columns.size();
  const qsizetype keyWidth = width - table.values.size();
  store::RepeatedCells texts;
  EachMergedRow(db, table, year, equal, [&](const MergedCells &cells) {
    store::Row row;
    row.reserve(width);
    for (int column = 0; column < width; ++column) row.append(texts.Text(cells.Utf8(column), column));
    merged.rows.append(std::move(row));
  });
  // A server's collation may order the keys otherwise than their texts compare.
  const auto before = [keyWidth](const store::Row &a, const store::Row &b) {
    return KeyBefore(a, b, keyWidth);
  };
  if (!std::is_sorted(merged.rows.begin(), merged.rows.end(), before)) {
    std::sort(merged.rows.begin(), merged.rows.end(), before);
  }
  return merged;
}

}  // namespace summaries
