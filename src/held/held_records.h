#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "held/held_sale.h"
#include "store/database.h"

// The held sales in the table 挂单 (store::HeldSalesTable). Reads throw store::DbError; writes
// run in their own transaction and return the empty text, or why nothing was stored.
namespace held {

// The held sales of the till tillId, in the order they were first held.
QList<HeldSale> HeldSalesOfTill(store::Database &db, int tillId);
// The held sale with this number, as stored now; nothing when it is gone.
std::optional<HeldSale> ReadHeldSale(store::Database &db, const QString &id);

// Stores sale as held. A sale recalled from a held record (sale.id set, the record still
// there) goes back into that record, which keeps its place in the list and the time it was
// first held; otherwise a new record with a new number. *id gets the number.
QString StoreHeldSale(store::Database &db, const HeldSale &sale, QString *id);

// The recall of held onto a grid, in one transaction: its record is marked as on the grid at
// moment and keeps the lines that come back (back); the lines that cannot come back (left)
// stay held as a sale of their own, with the same till, time, operator and member, whose
// number *leftId receives. Fails, storing nothing, when the record is gone.
QString TakeHeldSale(store::Database &db, const HeldSale &held,
                     const QList<sales::SaleLineState> &back,
                     const QList<sales::SaleLineState> &left, const QDateTime &moment,
                     QString *leftId);

// Removes the record of the held sale id inside the caller's transaction: the checkout of
// a recalled sale removes it in its own.
void RemoveHeldRecord(store::Database &db, const QString &id);
// The same in a transaction of its own: a recalled sale cancelled, a held sale dropped.
QString DropHeldSale(store::Database &db, const QString &id);

// The records as stored, every column of 挂单 in its order, for moving a till's held sales
// between two databases unchanged (also one whose lines cannot be read): the till's records in
// the order they were first held, and the record of one number.
store::Rows HeldRecordsOfTill(store::Database &db, int tillId);
std::optional<store::Row> HeldRecord(store::Database &db, const QString &id);
// Inside the caller's transaction: the record of row's number made to hold row, in its place
// when it is there, else added at the end.
void PutHeldRecord(store::Database &db, const store::Row &row);

inline const QString HeldSaleGone = QStringLiteral("这张挂单已不存在（已被取走或删除）。");

}  // namespace held
