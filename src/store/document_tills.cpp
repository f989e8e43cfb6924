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

QHash<QString, QString> ReadDocumentTills(Database &db, int year) {
  QHash<QString, QString> tills;
  db.Each(QStringLiteral("SELECT \"单号\", \"收银台\" FROM %1 ORDER BY rowid")
              .arg(Quoted(YearTableName(year, DocumentTillsSuffix))),
          {}, [&](const Row &row) {
            tills.insert(row[0], row[1]);
            return true;
          });
  return tills;
}

}  // namespace store
