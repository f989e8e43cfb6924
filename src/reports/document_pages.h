#pragma once

#include <QDate>
#include <vector>

#include "reports/document_listing.h"
#include "store/database.h"

// The documents of a listing read a page at a time, so a year of half a million sales
// shows its first rows at once and the rest as the list is scrolled to them. Sorting reads
// only the sorted column of each document and keeps the documents' record numbers in the
// new order; the rows themselves are read again only as they are shown.
namespace reports {

class DocumentPages {
 public:
  DocumentPages(store::Database &db, DocumentKind kind, DocumentSpan span, const QDate &date);

  // Name, width key, columns and number columns of the listing (its rows stay empty).
  const DocumentListing &Listing() const { return m_table.listing; }

  // The next rows in the current order, at most count; none once all have been given.
  store::Rows Next(int count);
  bool AtEnd() const;

  // The cell of column of every listed document, in the current order.
  QStringList ColumnCells(int column);
  // From now on the documents come in this order of the positions ColumnCells gave, from
  // the first again.
  void Reorder(const std::vector<int> &order);

 private:
  QString Select() const;
  store::Rows NextInTableOrder(int count);
  store::Rows NextInKeptOrder(int count);
  // The listed documents' record numbers in table order, and the cells of field.
  void ReadField(int field, std::vector<qint64> &ids, QStringList &cells);

  store::Database &m_db;
  DocumentKind m_kind;
  DocumentSpan m_span;
  QDate m_date;
  DocumentTable m_table;
  QString m_tableName;
  // Before any sort: the walk in table order, the last record number read and the rows
  // read past what was asked for.
  qint64 m_lastRead = -1;
  bool m_tableEnd = false;
  store::Rows m_readAhead;
  // After a sort: every listed document's record number in the shown order.
  bool m_kept = false;
  std::vector<qint64> m_order;
  // The documents given so far (after a sort: the position in m_order).
  size_t m_next = 0;
};

}  // namespace reports
