#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "store/database.h"

// Moving a shop that outgrew one till: its SQLite file copied into an empty PostgreSQL
// database, every table and year table with its records in table order, in one transaction.
// A copy that fails part-way leaves the server database as it was.
namespace store {

struct ShopCopyProgress {
  QString table;
  qint64 done = 0;
  qint64 total = 0;
};
using ShopCopyProgressFn = std::function<void(const ShopCopyProgress &)>;

struct ShopCopyResult {
  QString error;             // empty on success; else why nothing was copied
  QString target;            // the server database for people (never with its password)
  QStringList tables;        // the tables copied, in the file's order
  qint64 records = 0;
  QStringList otherTables;   // tables the program does not know, copied as text columns
};

// Copies source (a SQLite shop) into target (an empty PostgreSQL database). Tables are
// made on the server as the program makes them, with the program's indexes; each record
// keeps its place in table order (its rowid; the barcode library's 序号). Tables of other
// programs found in the file travel along as text columns. A target that already holds
// tables is refused untouched.
// Tables for which derived says true hold only what the other tables give (the summaries):
// they are left behind, for the caller to make afresh on the server.
using DerivedTableFn = std::function<bool(const QString &table)>;
ShopCopyResult CopyShop(Database &source, Database &target, const ShopCopyProgressFn &progress = {},
                        const DerivedTableFn &derived = {});

// The same from the shop file at sourcePath to the server at uri. A missing or unreadable
// file, a file that is no shop, and every connection problem (the messages of
// Database::Connect) are refused before anything is written.
ShopCopyResult CopyShopFile(const QString &sourcePath, const QString &uri,
                            const ShopCopyProgressFn &progress = {},
                            const DerivedTableFn &derived = {});

}  // namespace store
