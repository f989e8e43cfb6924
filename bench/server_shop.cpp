/*
 * Finds the PostgreSQL server named in the environment and hands out a connection to a copy of the
 * full bench shop, kept in its own schema. OpenServerShop compares the record counts of a few
 * tables with the generated SQLite file; if they agree the old copy is reused, otherwise the
 * schema is emptied and filled again. Either way EnsureSummaries runs before the connection is
 * returned. A missing server is reported to the caller, while a failed connection or copy ends the
 * process.
 */
#include "server_shop.h"

#include <QDir>
#include <cstdio>

#include "shop_data.h"
#include "store/barcode_library.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/shop_copy.h"
#include "summaries/summary_tables.h"
#include "summary_prep.h"

namespace bench {

namespace {

std::unique_ptr<store::Database> Connect(const QString &uri) {
  QString error;
  auto db = store::Database::Connect(uri, &error);
  if (!db) qFatal("bench server: %s", qPrintable(error));
  return db;
}

// Tables whose record counts show that a copy is complete and unchanged by an earlier run.
QStringList CheckedTables() {
  return {QStringLiteral("库存表"), store::BarcodeLibraryTable,
          store::YearTableName(ShopScale().year, store::SaleLinesSuffix),
          store::YearTableName(ShopScale().year, store::SalesSuffix)};
}

}  // namespace

QString BenchServerUri(QString *problem) {
  QString uri = qEnvironmentVariable("KASSIMO_BENCH_PG");
  if (uri.isEmpty()) uri = qEnvironmentVariable("KASSIMO_TEST_PG");
  if (uri.isEmpty() && problem) {
    *problem = QStringLiteral("no PostgreSQL server: neither KASSIMO_BENCH_PG nor KASSIMO_TEST_PG "
                              "is set (scripts/bench.sh starts one)");
    const QString reason = qEnvironmentVariable("KASSIMO_BENCH_PG_PROBLEM");
    if (!reason.isEmpty()) *problem = QStringLiteral("no PostgreSQL server: ") + reason;
  }
  return uri;
}

QString SchemaUri(const QString &base, const QString &schema) {
  Connect(base)->Exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
  // The setting goes in as a query parameter, so the equals sign inside its value is written %3D.
  // A base without a question mark gets ?options=-csearch_path%3Dbench_shop, and one that already
  // has parameters gets the same text after &.
  return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
         QStringLiteral("options=-csearch_path%3D") + schema;
}

void EmptySchema(const QString &base, const QString &schema) {
  auto admin = Connect(base);
  admin->Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
  admin->Exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
}

std::unique_ptr<store::Database> OpenServerShop(QString *problem) {
  const QString base = BenchServerUri(problem);
  if (base.isEmpty()) return nullptr;
  const QString uri = SchemaUri(base, ServerShopSchema);
  const QString file = QDir(ShopRunDirectory(FullShop())).filePath(QStringLiteral("data1.mdb"));
  auto server = Connect(uri);
  QString error;
  auto source = store::Database::Open(file, &error, false);
  if (!source) qFatal("bench shop: %s", qPrintable(error));
  bool complete = true;
  for (const QString &table : CheckedTables()) {
    // The && stops at a missing table, so RecordCount is not asked about one that does not exist,
    // as on a first run, when SchemaUri has just made the schema.
    complete = complete && server->TableExists(table) &&
               server->RecordCount(table) == source->RecordCount(table);
  }
  if (complete) {
    EnsureSummaries(*server);
    return server;
  }
  // Close this connection first, so that it holds nothing in the schema that EmptySchema is about
  // to drop.
  server.reset();
  std::fprintf(stderr, "copying the bench shop to the server ...\n");
  EmptySchema(base, ServerShopSchema);
  const store::ShopCopyResult copied = store::CopyShopFile(file, uri, {}, summaries::IsSummaryTable);
  if (!copied.error.isEmpty()) qFatal("bench shop copy: %s", qPrintable(copied.error));
  auto copy = Connect(uri);
  EnsureSummaries(*copy);
  return copy;
}

}  // namespace bench
