#pragma once

#include <QString>

#include "store/database.h"

// A barcode library of twelve records whose seventh cannot be read: a load fails part-way,
// as it would on a damaged file. Returns a piece of the failure's message.
inline QString BreakLibraryAtSeventhRecord(store::Database &db) {
  const bool sqlite = db.Kind() == store::Database::Engine::Sqlite;
  // The first column is what the library is ordered by on each engine.
  const QString order = sqlite ? QStringLiteral("rowid") : QStringLiteral("\"序号\"");
  const QString overflow = sqlite ? QStringLiteral("abs(-9223372036854775808)")
                                  : QStringLiteral("(9223372036854775807::bigint + n)::text");
  db.ExecScript(QStringLiteral(
      "CREATE TABLE \"来源\" (n INTEGER PRIMARY KEY, code text);"
      "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 12) "
      "INSERT INTO \"来源\" SELECT n, 690000 + n - 1 FROM k;"
      "CREATE VIEW \"商品基本信息2\" AS SELECT n AS %1, code AS \"条码\", '名' AS \"名称\", "
      "'' AS \"单位\", '' AS \"规格\", "
      "CASE WHEN n = 7 THEN %2 ELSE '厂' END AS \"厂家\" FROM \"来源\";")
                    .arg(order, overflow));
  return sqlite ? QStringLiteral("integer overflow") : QStringLiteral("bigint out of range");
}

// Puts an ordinary, readable library table in place of the broken one.
inline void RepairLibrary(store::Database &db) {
  db.ExecScript(QStringLiteral("DROP VIEW \"商品基本信息2\"; DROP TABLE \"来源\";"));
}
