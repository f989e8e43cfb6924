/*
 * Pairs document numbers with tills in one table per year; the writer makes sure that table exists
 * first, while the reader takes a missing one as an empty result.
 */
#include "store/document_tills.h"

#include "store/document_numbers.h"
#include "store/schema.h"

namespace store {

void WriteDocumentTill(Database &db, const QString &number, const QDateTime &time,
                       const QString &till) {
  const int year = time.date().year();
  EnsureDocumentTillsTable(db, year);
  db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"收银台\") VALUES (?1, ?2)")
              .arg(Quoted(YearTableName(year, DocumentTillsSuffix))),
          {number, till});
}

QHash<QString, QString> ReadDocumentTills(Database &db, int year, const QVariantList &numberRange) {
  QHash<QString, QString> tills;
  const QString table = YearTableName(year, DocumentTillsSuffix);
  if (!db.TableExists(table)) return tills;
  // Any size other than two reads the whole year.
  const QString range = numberRange.size() == 2
                            ? QStringLiteral(" WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                            : QString();
  db.Each(QStringLiteral("SELECT \"单号\", \"收银台\" FROM %1%2 ORDER BY rowid").arg(Quoted(table), range),
          numberRange.size() == 2 ? numberRange : QVariantList(), [&](const Row &row) {
            // Rows come in rowid order and insert replaces, so a number stored twice would give
            // its later till.
            tills.insert(row[0], row[1]);
            return true;
          });
  return tills;
}

}  // namespace store
