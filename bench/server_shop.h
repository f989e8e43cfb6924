#pragma once

#include <QString>
#include <memory>

#include "store/database.h"

// The PostgreSQL side of the suite: the full bench shop copied into a server database with
// the store's shop copy (what kassimo --copy-to runs), kept in a schema of its own so a
// server that outlives the run serves the next run without copying again.
namespace bench {

// The server to measure on: $KASSIMO_BENCH_PG, else $KASSIMO_TEST_PG (scripts/bench.sh
// starts one), as a libpq URI. Empty, with the reason in *problem, when there is none.
QString BenchServerUri(QString *problem);

// The URI of schema on the bench server (made when missing), with it as the search path.
QString SchemaUri(const QString &base, const QString &schema);
// Drops schema and makes it again, empty.
void EmptySchema(const QString &base, const QString &schema);

// The schema holding the bench shop's copy.
inline const QString ServerShopSchema = QStringLiteral("bench_shop");

// A connection to the copied shop, copying it first when the schema does not hold a
// complete copy. nullptr with the reason in *problem when there is no server.
std::unique_ptr<store::Database> OpenServerShop(QString *problem);

}  // namespace bench
