/*
 * Writes and reads the list of recorded actions. The INSERT and the SELECT name the same six
 * columns in the same order, and both the bound values and the struct built on reading rely on
 * position, so a new column must be added in all these places together.
 */
#include "operators/action_records.h"

#include "store/schema.h"
#include "store/value_text.h"

namespace operators {

void RecordAction(store::Database &db, const ActionRecord &record) {
  auto write = [&] {
    db.Exec(QStringLiteral("INSERT INTO ") + store::Quoted(store::ActionRecordsTable) +
                QStringLiteral(" (\"时间\", \"操作员\", \"授权人\", \"事项\", \"单号\", \"内容\") "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
            {store::DateTimeText(record.time), record.operatorName, record.approvedBy,
             record.action, record.documentNumber, record.details});
  };
  if (db.InTransaction()) {
    write();
    return;
  }
  // RunInTransaction reports failure as text; throwing it as DbError means a caller without an
  // open transaction also learns of it by exception.
  const QString error = store::RunInTransaction(db, write);
  if (!error.isEmpty()) throw store::DbError(error);
}

QList<ActionRecord> ListActionRecords(store::Database &db) {
  QList<ActionRecord> records;
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT \"时间\", \"操作员\", \"授权人\", \"事项\", \"单号\", \"内容\" FROM ") +
                store::Quoted(store::ActionRecordsTable) + QStringLiteral(" ORDER BY rowid"))) {
    records.append({store::ReadDateTime(row[0]), row[1], row[2], row[3], row[4], row[5]});
  }
  return records;
}

}  // namespace operators
