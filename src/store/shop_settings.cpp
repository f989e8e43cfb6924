/*
 * Keeps one value per item in the settings table. Reading and writing both pick the item's record
 * with the lowest rowid, so a value just written is the one read back even when the item has
 * duplicate records.
 */
#include "store/shop_settings.h"

#include "store/schema.h"

namespace store {

std::optional<QString> ReadShopSetting(Database &db, const QString &item) {
  const Rows rows = db.Query(QStringLiteral("SELECT \"值\" FROM %1 WHERE \"项目\" = ?1 "
                                            "ORDER BY rowid LIMIT 1")
                                 .arg(Quoted(ShopSettingsTable)),
                             {item});
  // A missing record gives nullopt, while a stored empty text comes back as an empty string.
  if (rows.isEmpty()) return std::nullopt;
  return rows.first().value(0);
}

void WriteShopSetting(Database &db, const QString &item, const QString &value) {
  auto write = [&] {
    const QString first =
        db.Scalar(QStringLiteral("SELECT rowid FROM %1 WHERE \"项目\" = ?1 ORDER BY rowid LIMIT 1")
                      .arg(Quoted(ShopSettingsTable)),
                  {item});
    if (first.isEmpty()) {
      db.Exec(QStringLiteral("INSERT INTO %1 (\"项目\", \"值\") VALUES (?1, ?2)")
                  .arg(Quoted(ShopSettingsTable)),
              {item, value});
      return;
    }
    db.Exec(QStringLiteral("UPDATE %1 SET \"值\" = ?1 WHERE rowid = ?2").arg(Quoted(ShopSettingsTable)),
            {value, first.toLongLong()});
  };
  if (db.InTransaction()) {
    write();
    return;
  }
  // RunInTransaction reports failure as text; throwing it lets both paths fail with DbError.
  const QString error = RunInTransaction(db, write);
  if (!error.isEmpty()) throw DbError(error);
}

}  // namespace store
