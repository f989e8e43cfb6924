/*
 * Appends one entry to the member records table of the year in which the entry's own time falls.
 */
#include "members/member_records.h"

#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace members {

void WriteMemberRecord(store::Database &db, const MemberRecord &record) {
  // The year comes from the record and not from the clock, so an entry timed on 31 December stays
  // in that year's table even when written after midnight.
  const int year = record.time.date().year();
  store::EnsureMemberRecordsTable(db, year);
  db.Exec(QStringLiteral("INSERT INTO %1 (\"账号\", \"时间\", \"类别\", \"金额\", \"积分\", "
                         "\"余额\", \"操作员\", \"支付方式\", \"单号\") VALUES (?1, ?2, ?3, ?4, "
                         "?5, ?6, ?7, ?8, ?9)")
              .arg(store::Quoted(store::YearTableName(year, store::MemberRecordsSuffix))),
          {record.card, store::DateTimeText(record.time), record.kind, record.amount,
           record.points, record.balanceAfter, record.operatorName, record.paymentWay,
           record.saleNumber});
}

}  // namespace members
