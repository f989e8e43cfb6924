/*
 * Picks the catalogue query by engine and counts exact name matches, on PostgreSQL within the
 * current schema only.
 */
#include "store/index_catalogue.h"

namespace store {

bool IndexExists(Database &db, const QString &index) {
  const QString sql = db.Kind() == Database::Engine::Postgres
                          ? QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = "
                                           "current_schema() AND indexname = ?1")
                          : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                           "AND name = ?1");
  // count(*) gives a row even without a match, so absence reads as 0.
  return db.Scalar(sql, {index}).toLongLong() > 0;
}

}  // namespace store
