#pragma once

#include <QString>

#include "store/database.h"

// The database's own guard against a second document under one number or a second member
// under one card: a UNIQUE index on the number column of each year's header tables (sales,
// purchases, returns, price adjustments), on the member card number, on the scale number
// (PLU) of weighed goods and on the key of each sale uploaded from an offline till. A shop
// that already holds a duplicate keeps only the plain lookup index on that column, opens as
// before and is told once at start-up (DuplicateNumbersNotice); the unique index is tried
// again at the next start, so it comes as soon as the duplicate has been put right.
namespace store {

// The name of the unique index on table's column.
QString UniqueIndexName(const QString &table, const QString &column);

// Creates the unique indexes of year's tables and of the member table where they are missing
// and the data allows. Runs inside the caller's transaction, which holds the schema lock.
// A table that is missing, or lacks the column, is left alone.
void EnsureUniqueIndexes(Database &db, int year);

// "提示：…" naming the tables of year (and the member table) that hold duplicates and so
// lack their unique index; the empty text when every present table has it.
QString DuplicateNumbersNotice(Database &db, int year);

}  // namespace store
