/*
 * Checks a drawer entry as typed and stores it in the cash-drawer table of the year of its time.
 * Both public writers go through Record, which requires a reason and adds an action record only
 * for a paid-out.
 */
#include "payments/cash_drawer.h"

#include "members/member_checks.h"
#include "operators/action_records.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace payments {

namespace {

// The typed amount in thousandths, read by the one reader of typed money amounts.
std::optional<qint64> DrawerAmount(const QString &typed, QString *problem) {
  // This call judges the text and gives the problem to show; the read after it only converts, so a
  // typed 12.5 becomes 12500.
  if (!members::ReadMoneyAmount(typed, LargestDrawerAmount, problem)) return std::nullopt;
  return store::ReadThousandths(store::HalfWidth(typed).trimmed());
}

QString Record(store::Database &db, const DrawerEntry &entry, const QString &kind) {
  QString problem;
  const std::optional<qint64> amount = DrawerAmount(entry.amount, &problem);
  if (!amount) return problem;
  const QString reason = entry.reason.trimmed();
  if (kind == store::PaidOutKind && reason.isEmpty()) return PaidOutReasonMissing;
  // Applies to a float's reason too, though that one may be empty. The length is taken after
  // trimming.
  if (reason.size() > LongestPaidOutReason) return PaidOutReasonTooLong.arg(LongestPaidOutReason);
  const QString amountText = store::ThousandthsText(*amount);
  // Table, row and action record share one transaction, so a paid-out is not kept when its action
  // record fails.
  return store::RunInTransaction(db, [&] {
    const int year = entry.time.date().year();
    store::EnsureCashDrawerTable(db, year);
    db.Exec(QStringLiteral("INSERT INTO %1 (\"时间\", \"收银台\", \"操作员\", \"类别\", \"金额\", "
                           "\"原因\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                .arg(store::Quoted(store::YearTableName(year, store::CashDrawerSuffix))),
            {store::DateTimeText(entry.time), entry.till, entry.operatorName, kind, amountText,
             reason});
    if (kind == store::PaidOutKind) {
      operators::RecordAction(
          db, {entry.time, entry.operatorName, QString(), PaidOutAction, QString(),
               QStringLiteral("%1取款%2元：%3").arg(entry.till, amountText, reason)});
    }
  });
}

}  // namespace

QString RecordOpeningFloat(store::Database &db, const DrawerEntry &entry) {
  return Record(db, entry, store::OpeningFloatKind);
}

QString RecordPaidOut(store::Database &db, const DrawerEntry &entry) {
  return Record(db, entry, store::PaidOutKind);
}

bool OpeningFloatRecorded(store::Database &db, const QDate &day, const QString &till) {
  bool found = false;
  db.Each(QStringLiteral("SELECT \"时间\" FROM %1 WHERE \"收银台\" = ?1 AND \"类别\" = ?2 "
                         "ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(day.year(), store::CashDrawerSuffix))),
          {till, store::OpeningFloatKind}, [&](const store::Row &row) {
            // found is assigned anew for each row, so the walk must end at the first match;
            // otherwise a later row of another day would set it back to false.
            found = store::ReadDateTime(row[0]).date() == day;
            return !found;
          });
  return found;
}

}  // namespace payments
