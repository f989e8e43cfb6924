#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>

#include "store/database.h"

// The till each sale, return and member top-up was taken at, in <year>单据收银台.
namespace store {

// One record for the document, in the table of time's year (created when missing); written
// inside the document's own transaction.
void WriteDocumentTill(Database &db, const QString &number, const QDateTime &time,
                       const QString &till);
// Document number → till for the documents of year (only numbers in [from, to) when
// numberRange holds the two); documents stored before tills were named are not in it.
QHash<QString, QString> ReadDocumentTills(Database &db, int year,
                                          const QVariantList &numberRange = {});

}  // namespace store
