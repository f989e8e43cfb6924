#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "store/database.h"

// Year tables and the document numbers derived from the clock and from the number of
// documents already stored in the year.
namespace store {

QString CurrentYearText();                 // 2019
QString YearText(const QDateTime &moment);  // the year of moment
QString YearTableName(int year, const QString &suffix);  // 2019出库单
// The year table of the current year, e.g. CurrentYearTable(SalesSuffix) = 2019出库单.
QString CurrentYearTable(const QString &suffix);
// The year table a document number belongs to: its first four characters are the year.
QString YearTableOfNumber(const QString &documentNumber, const QString &suffix);
// The years whose table of suffix exists in db, earliest first (tables made on demand exist
// only for the years that have such documents).
QList<int> YearsWithTable(Database &db, const QString &suffix);

// year + month + day + hour (two digits each) + serial (stored + 1, padded to four).
QString SaleNumber(const QDateTime &moment, qint64 storedThisYear);
// year + month + day + hour + minute + serial (stored + 1, no padding).
QString PurchaseNumber(const QDateTime &moment, qint64 storedThisYear);

// The number the next checkout stores, counting the sales of moment's year.
QString NextSaleNumber(Database &db, const QDateTime &moment);
QString NextPurchaseNumber(Database &db, const QDateTime &moment);

// The number a document written at moment is stored under, settled inside the writing
// transaction. The number shown on the panel is kept while it still belongs to moment and no
// other till has stored it in the meantime (it is then the next free number); a panel
// left open past midnight (or, for a sale, past the hour) would otherwise file the document in
// one year's tables under another year's number, where neither the document query nor the
// reports look for it. Otherwise the next number for moment, counted inside the transaction.
// A sale number belongs to moment while its year, month, day and hour are moment's (the bar
// chart reads the hour back); a purchase number while its day is moment's: it keeps the hour
// and minute at which the panel showed it.
QString SettleSaleNumber(Database &db, const QString &shown, const QDateTime &moment);
QString SettlePurchaseNumber(Database &db, const QString &shown, const QDateTime &moment);
// year + month + day + hour, "T", serial (stored + 1, padded to four): dated like a sale
// number, so the reports and charts read a return's moment the same way, yet never the same
// text as a sale number (both name their records in <year>收款).
QString ReturnNumber(const QDateTime &moment, qint64 storedThisYear);
// year + month + day + hour, "C", serial (stored + 1, padded to four): a member top-up's number,
// dated like a sale's and never the same text as a sale's or a return's.
QString TopUpNumber(const QDateTime &moment, qint64 storedThisYear);
// A return's number: its own series in <year>退货单, settled inside the return's transaction;
// the return tables of moment's year must exist.
QString SettleReturnNumber(Database &db, const QDateTime &moment);
// A document of a series of its own kept in the header table of suffix (a stock-take "P", a
// write-off "B"): year + month + day + hour, letter, serial (stored + 1, padded to four), dated
// like a sale, so the charts read its moment the same way. Settled inside the writing
// transaction; the table of moment's year must exist.
QString SettleLetteredNumber(Database &db, const QDateTime &moment, const QString &suffix,
                             QChar letter);

// The number of an offline sale: the sale's stamp (year, month, day, hour) as an ordinary
// sale number has it, "L", the till's number as one character (1–9, then A–Z for 10–35),
// and the sale's place among this till's offline sales of the hour, padded to three, e.g.
// 2019010512L3007: fifteen characters, as long as every other document number while a till
// takes under a thousand offline sales an hour. A till beyond 35 is "M" and two characters
// (…M10005 for till 36), so its numbers never meet those of tills 1–35. Never the
// text of an ordinary sale number (digits only) nor of another till's, and dated like a sale,
// so reports and charts read its hour alike.
QString OfflineSalePrefix(const QDateTime &moment, int tillId);
QString OfflineSaleNumber(const QDateTime &moment, int tillId, qint64 serial);
// Whether number has the form of an offline sale's number.
bool IsOfflineSaleNumber(const QString &number);

// The next price-adjustment number of year (1, 2, ...: the year's count plus one), settled
// inside the writing transaction; a number already taken is stepped over.
QString SettleAdjustmentNumber(Database &db, int year);

}  // namespace store
