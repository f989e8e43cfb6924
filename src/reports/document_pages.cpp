#include "reports/document_pages.h"

#include <QHash>
#include <utility>

#include "store/document_numbers.h"
#include "store/repeated_cells.h"
#include "store/value_text.h"

namespace reports {

namespace {

// Records read per statement while walking in table order: enough that a day's or a month's
// documents are found in few statements, few enough that the first page is quick.
constexpr int WalkPageRecords = 1000;

}  // namespace

DocumentPages::DocumentPages(store::Database &db, DocumentKind kind, DocumentSpan span,
                             const QDate &date)
    : m_db(db),
      m_kind(kind),
      m_span(span),
      m_date(date),
      m_table(DocumentTableOf(kind)),
      m_tableName(store::YearTableName(date.year(), m_table.suffix)) {}

QString DocumentPages::Select() const {
  QString sql = QStringLiteral("SELECT rowid");
  for (const QString &field : m_table.fields) sql += QLatin1Char(',') + store::Quoted(field);
  return sql + QStringLiteral(" FROM ") + store::Quoted(m_tableName);
}

bool DocumentPages::AtEnd() const {
  if (m_kept) return m_next >= m_order.size();
  return m_tableEnd && m_readAhead.isEmpty();
}

store::Rows DocumentPages::Next(int count) {
  if (m_kept) return NextInKeptOrder(count);
  store::Rows rows = NextInTableOrder(count);
  m_next += size_t(rows.size());
  return rows;
}

store::Rows DocumentPages::NextInTableOrder(int count) {
  while (m_readAhead.size() < count && !m_tableEnd) {
    // The first statement reads from the start of the table with no condition on the record
    // number, so a table that cannot be read fails there and then.
    const bool first = m_lastRead < 0;
    const QString sql = Select() + (first ? QStringLiteral(" ORDER BY rowid LIMIT ?1")
                                          : QStringLiteral(" WHERE rowid > ?2 ORDER BY rowid LIMIT ?1"));
    QVariantList params{std::max(count, WalkPageRecords)};
    if (!first) params.append(m_lastRead);
    int read = 0;
    m_lastRead = std::max<qint64>(m_lastRead, 0);
    const int fieldCount = int(m_table.fields.size());
    store::RepeatedCells texts;
    m_db.EachCells(sql, params, [&](const store::Cells &record) {
      ++read;
      m_lastRead = record.Utf8(0).toLongLong();
      // The time decides first, so the other cells of a document out of the span are never
      // made into texts.
      const int timeColumn = 1 + m_table.timeField;
      if (!DayInDocumentSpan(store::ReadDateUtf8(record.Utf8(timeColumn)), m_span, m_date)) return true;
      const QString time = texts.Text(record, timeColumn);
      store::Row fields;
      fields.reserve(fieldCount);
      for (int i = 1; i <= fieldCount; ++i) {
        fields.append(i == 1 + m_table.timeField ? time : texts.Text(record, i));
      }
      m_readAhead.append(ShownDocumentRow(m_kind, std::move(fields)));
      return true;
    });
    if (read < std::max(count, WalkPageRecords)) m_tableEnd = true;
  }
  if (m_readAhead.size() <= count) return std::exchange(m_readAhead, {});
  store::Rows rows = m_readAhead.first(count);
  m_readAhead.remove(0, count);
  return rows;
}

store::Rows DocumentPages::NextInKeptOrder(int count) {
  const size_t end = std::min(m_order.size(), m_next + size_t(std::max(count, 0)));
  if (m_next >= end) return {};
  QString marks;
  QVariantList ids;
  for (size_t i = m_next; i < end; ++i) {
    marks += (ids.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?")) +
             QString::number(ids.size() + 1);
    ids.append(m_order[i]);
  }
  QHash<qint64, store::Row> byId;
  m_db.Each(Select() + QStringLiteral(" WHERE rowid IN (") + marks + QLatin1Char(')'), ids,
            [&](const store::Row &record) {
              byId.insert(record[0].toLongLong(), ShownDocumentRow(m_kind, record.mid(1)));
              return true;
            });
  store::Rows rows;
  rows.reserve(qsizetype(end - m_next));
  // A document deleted since the sort is left out; the position still moves past it.
  for (size_t i = m_next; i < end; ++i) {
    auto found = byId.find(m_order[i]);
    if (found != byId.end()) rows.append(*found);
  }
  m_next = end;
  return rows;
}

void DocumentPages::ReadField(int field, std::vector<qint64> &ids, QStringList &cells) {
  const QString name = m_table.fields.value(field);
  if (name.isEmpty()) return;
  const bool reason = m_kind == DocumentKind::Adjustments && field == m_table.fields.size() - 1;
  const QString sql = QStringLiteral("SELECT rowid,%1,%2 FROM %3 ORDER BY rowid")
                          .arg(store::Quoted(m_table.fields[m_table.timeField]),
                               store::Quoted(name), store::Quoted(m_tableName));
  store::RepeatedCells texts;
  m_db.EachCells(sql, {}, [&](const store::Cells &record) {
    if (DayInDocumentSpan(store::ReadDateUtf8(record.Utf8(1)), m_span, m_date)) {
      const QString cell = texts.Text(record, 2);
      ids.push_back(record.Utf8(0).toLongLong());
      cells.append(reason ? AdjustmentReasonText(cell) : cell);
    }
    return true;
  });
}

QStringList DocumentPages::ColumnCells(int column) {
  std::vector<qint64> ids;
  QStringList read;
  ReadField(column, ids, read);
  if (!m_kept) {
    // From here on the documents are kept by record number; those already shown stay given.
    m_order = std::move(ids);
    m_next = std::min(m_next, m_order.size());
    m_kept = true;
    m_readAhead.clear();
    return read;
  }
  QHash<qint64, QString> byId;
  byId.reserve(qsizetype(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) byId.insert(ids[i], read[qsizetype(i)]);
  QStringList cells;
  cells.reserve(qsizetype(m_order.size()));
  for (const qint64 id : m_order) cells.append(byId.value(id));
  return cells;
}

void DocumentPages::Reorder(const std::vector<int> &order) {
  if (!m_kept) ColumnCells(0);
  std::vector<qint64> reordered;
  reordered.reserve(order.size());
  for (const int position : order) {
    if (position >= 0 && size_t(position) < m_order.size()) reordered.push_back(m_order[position]);
  }
  m_order = std::move(reordered);
  m_next = 0;
}

}  // namespace reports
