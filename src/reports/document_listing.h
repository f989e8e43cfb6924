#pragma once

#include <QDate>
#include <QString>

#include "reports/report_columns.h"
#include "store/database.h"

// The document query: the sales, purchases, price adjustments or returns of a day, a month
// or a year, and the lines of one sale, purchase or return. Only reads.
namespace reports {

enum class DocumentKind {
  Sales,
  Purchases,
  Adjustments,
  Returns,
  StockTakes,
  WriteOffs,
  SupplierReturns,
  PurchaseOrders
};
enum class DocumentSpan { Year, Month, Day };

// What the document list shows: the name shownKindLabel carries ("销售单", "销售详单", ...), the
// config.ini key of its column widths, its columns and its rows.
struct DocumentListing {
  QString name;
  QString widthKey;
  ListColumns columns;
  store::Rows rows;
  // The columns that hold amounts and counts: a click on their title sorts them as numbers.
  QList<int> numberColumns;
  // The columns that show what the goods cost the shop (进价, purchase amounts).
  QList<int> costColumns;
};

// Where the documents of a kind are kept and what their listing shows of them.
struct DocumentTable {
  DocumentListing listing;  // name, width key, columns and number columns; no rows
  QStringList fields;       // the fields shown, in the order of the columns
  QString suffix;           // of the year table
  int timeField = 0;        // the position in fields of the time the span is read from
};
DocumentTable DocumentTableOf(DocumentKind kind);

// Whether a document of the given stored time belongs to the span around date.
bool InDocumentSpan(const QString &storedTime, DocumentSpan span, const QDate &date);
// The same for the day read from its stored time.
bool DayInDocumentSpan(const QDate &day, DocumentSpan span, const QDate &date);

// The listed row of a document record of kind (its fields in column order): a price
// adjustment's reason shows as its caption.
store::Row ShownDocumentRow(DocumentKind kind, store::Row record);

// The documents of kind whose time (录入时间, or 时间 for price adjustments) falls in the
// span around date, in table order, read from the year table of date's year.
DocumentListing ListDocuments(store::Database &db, DocumentKind kind, DocumentSpan span,
                              const QDate &date);

// Whether a listing named name offers its lines ("销售单", "进货单" and "退货单" do).
bool HasDocumentLines(const QString &listingName);

// The lines of document number of the listing named listingName ("销售单", "进货单", "退货单"),
// read from the line table of the year the number begins with. A listing of any other
// name has no lines: the result's name is then empty.
DocumentListing ListDocumentLines(store::Database &db, const QString &listingName,
                                  const QString &number);

// The listing of sales, the one whose sales may be taken back.
bool IsSalesListing(const QString &listingName);

// The reason of a price adjustment as its caption: 原因 is the position in the reason list.
QString AdjustmentReasonText(const QString &storedReason);

}  // namespace reports
