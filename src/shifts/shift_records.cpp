/*
 * Keeps shifts in the shop's database: one row per till for the shift in progress, and yearly
 * tables holding a header row with its lines for each shift handed over. BeginShift writes the
 * till's row at a login and ShiftStart reads it back. StoreShift writes header and lines, then
 * replaces the till's row with one that holds just the number waiting for a successor; the next
 * BeginShift there uses that number to name who took over. ReadShifts rebuilds reports from the
 * yearly tables, and TillsOf and OperatorsOf collect the distinct names in such a list.
 */
#include "shifts/shift_records.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "payments/payment.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace shifts {

namespace {

// The kinds of a shift's lines.
const QString SaleLine = QStringLiteral("销售");
// These texts are stored in the lines table and compared again in PutLines, so changing one would
// leave lines already stored unmatched.
const QString RefundLine = QStringLiteral("退款");
const QString TopUpLine = QStringLiteral("充值");
const QChar ShiftLetter = QLatin1Char('J');

QString Table(int year, const QString &suffix) {
  return store::Quoted(store::YearTableName(year, suffix));
}

QString Money(qint64 cents) { return payments::MoneyTextOfCents(cents); }

struct OpenShift {
  // False when the table has no row for the till.
  bool found = false;
  QString operatorName;
  QDateTime start;  // invalid when the till's last shift was handed over
  QString waiting;  // the number of the shift handed over, until someone takes over
};

OpenShift ReadOpenShift(store::Database &db, const QString &till) {
  OpenShift open;
  db.Each(QStringLiteral("SELECT \"操作员\", \"开始时间\", \"待接班单号\" FROM %1 "
                         "WHERE \"收银台\" = ?1 ORDER BY rowid")
              .arg(store::Quoted(store::OpenShiftsTable)),
          {till}, [&](const store::Row &r) {
            open.found = true;
            open.operatorName = r[0];
            // An empty start stays an invalid QDateTime, which is how StillOpen and ShiftStart
            // recognise a till whose shift was handed over.
            if (!r[1].isEmpty()) open.start = store::ReadDateTime(r[1]);
            open.waiting = r[2];
            return false;
          });
  return open;
}

// Deleting before inserting keeps one row per till. Both callers run this inside a transaction, so
// a failure between the two statements does not lose the till's row.
void WriteOpenShift(store::Database &db, const QString &till, const QString &operatorName,
                    const QString &start, const QString &waiting) {
  const QString table = store::Quoted(store::OpenShiftsTable);
  db.Exec(QStringLiteral("DELETE FROM %1 WHERE \"收银台\" = ?1").arg(table), {till});
  db.Exec(QStringLiteral("INSERT INTO %1 (\"收银台\", \"操作员\", \"开始时间\", \"待接班单号\") "
                         "VALUES (?1, ?2, ?3, ?4)")
              .arg(table),
          {till, operatorName, start, waiting});
}

// Decides whether a login continues the account's shift: on the same calendar day always, past
// midnight for up to ShiftKeptHours. A shift begun at 22:00 goes on at a 09:00 login (11 hours)
// but not at 11:00 (13 hours); one begun at 06:00 still goes on at 23:00 that day.
bool StillOpen(const OpenShift &open, const QString &account, const QDateTime &moment) {
  if (!open.found || open.operatorName != account || !open.start.isValid()) return false;
  // A start later than the login, as after the clock was set back, must be refused here: secsTo
  // would be negative and pass the hours test below.
  if (open.start > moment) return false;
  return open.start.date() == moment.date() ||
         open.start.secsTo(moment) <= qint64(ShiftKeptHours) * 3600;
}

void AddLine(store::Database &db, int year, const QString &number, const QString &kind,
             const QString &way, int count, qint64 cents) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"类别\", \"方式\", \"笔数\", \"金额\") "
                         "VALUES (?1, ?2, ?3, ?4, ?5)")
              .arg(Table(year, store::ShiftLinesSuffix)),
          {number, kind, way, QString::number(count), Money(cents)});
}

void AddWays(store::Database &db, int year, const QString &number, const QString &kind,
             const QList<figures::WayFigure> &ways) {
  for (const figures::WayFigure &w : ways) AddLine(db, year, number, kind, w.way, w.count, w.cents);
}

bool Everyone(const QString &operatorName) {
  return operatorName.isEmpty() || operatorName == figures::AllOperators;
}

bool EveryTill(const QString &till) { return till.isEmpty() || till == store::AllTills; }

// The lines of a year's shifts, by shift number, in their stored order.
QHash<QString, QList<store::Row>> ReadLines(store::Database &db, int year,
                                            const QSet<QString> &numbers) {
  QHash<QString, QList<store::Row>> lines;
  const QString table = store::YearTableName(year, store::ShiftLinesSuffix);
  // With no shift selected, the year's lines need not be read at all.
  if (numbers.isEmpty() || !db.TableExists(table)) return lines;
  db.Each(QStringLiteral("SELECT \"单号\", \"类别\", \"方式\", \"笔数\", \"金额\" FROM %1 "
                         "ORDER BY rowid")
              .arg(store::Quoted(table)),
          {}, [&](const store::Row &r) {
            // One pass over the year's lines, filtered here, serves all the selected shifts
            // instead of a query for each.
            if (numbers.contains(r[0])) lines[r[0]].append(r);
            return true;
          });
  return lines;
}

// Sorts stored lines back into the figures by their kind. Sales, refunds and top-ups are lists
// with an entry per payment way; float and paid-outs are single totals, so a second line of either
// kind would replace the first. A line of another kind is passed over.
void PutLines(ShiftReport &report, const QList<store::Row> &lines) {
  figures::CashFigures &c = report.cash;
  for (const store::Row &line : lines) {
    const figures::WayFigure way{line[2], int(store::ReadInteger(line[3])),
                                 payments::Cents(line[4])};
    if (line[1] == SaleLine) {
      c.sales.append(way);
    } else if (line[1] == RefundLine) {
      c.refunds.append(way);
    } else if (line[1] == TopUpLine) {
      c.topUps.append(way);
    } else if (line[1] == store::OpeningFloatKind) {
      c.floatCount = way.count;
      c.floatCents = way.cents;
    } else if (line[1] == store::PaidOutKind) {
      c.paidOutCount = way.count;
      c.paidOutCents = way.cents;
    }
  }
}

// The member pointer picks which text of the report is collected, so tills and operators share one
// implementation.
QStringList SortedNames(const QList<ShiftReport> &shifts, QString ShiftReport::*name) {
  QStringList names;
  for (const ShiftReport &s : shifts) {
    if (!names.contains(s.*name)) names.append(s.*name);
  }
  names.sort();
  return names;
}

}  // namespace

QString BeginShift(store::Database &db, const QString &till, const QString &account,
                   const QDateTime &moment) {
  return store::RunInTransaction(db, [&] {
    const OpenShift open = ReadOpenShift(db, till);
    if (!open.waiting.isEmpty()) {
      // The table comes from the waiting number, not from the login's date: a shift handed over on
      // 31 December may be taken over in January.
      const QString shifts = store::YearTableOfNumber(open.waiting, store::ShiftsSuffix);
      if (db.TableExists(shifts)) {
        // The last condition matches a record whose successor is still as StoreShift left it, so a
        // name already recorded is not overwritten.
        db.Exec(QStringLiteral("UPDATE %1 SET \"接班人\" = ?1, \"接班时间\" = ?2 "
                               "WHERE \"自动单号\" = ?3 AND \"接班人\" = ?4")
                    .arg(store::Quoted(shifts)),
                {account, store::DateTimeText(moment), open.waiting, QString()});
      }
    }
    // Leaving early keeps the earlier start. While a number is waiting, the row must be rewritten
    // instead, or the next login would look for the same record again.
    if (open.waiting.isEmpty() && StillOpen(open, account, moment)) return;
    WriteOpenShift(db, till, account, store::DateTimeText(moment), QString());
  });
}

std::optional<QDateTime> ShiftStart(store::Database &db, const QString &till,
                                    const QString &account) {
  const OpenShift open = ReadOpenShift(db, till);
  // Unlike StillOpen, this sets no limit on the shift's age: however long ago it began, the stored
  // start is returned until the row is replaced.
  if (!open.found || open.operatorName != account || !open.start.isValid()) return std::nullopt;
  return open.start;
}

QString StoreShift(store::Database &db, ShiftReport &report) {
  // Checked before the transaction, so an uncounted report uses up no number and the dereference
  // of countedCents below is always valid.
  if (!report.countedCents) return CountedCashNeeded;
  QString number;
  const QString failure = store::RunInTransaction(db, [&] {
    // The end decides the year: a shift from 31 December 22:00 to 1 January 06:00 is stored in the
    // new year's tables, where ReadShifts, which also selects by end, looks for it.
    const int year = report.end.date().year();
    store::EnsureShiftTables(db, year);
    // The number is settled in the same transaction as the header, the lines and the till's row
    // that carry it, so they are stored together or not at all.
    number = store::SettleLetteredNumber(db, report.end, store::ShiftsSuffix, ShiftLetter);
    const figures::CashFigures &c = report.cash;
    db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"收银台\", \"交班人\", \"开始时间\", "
                           "\"结束时间\", \"销售笔数\", \"销售金额\", \"退货笔数\", \"退款金额\", "
                           "\"应有现金\", \"实点现金\", \"差额\", \"接班人\", \"接班时间\") "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")
                .arg(Table(year, store::ShiftsSuffix)),
            {number, report.till, report.operatorName, store::DateTimeText(report.start),
             store::DateTimeText(report.end), QString::number(c.saleCount), Money(c.salesCents),
             QString::number(c.returnCount), Money(c.refundCents), Money(c.cashExpectedCents),
             Money(*report.countedCents), Money(report.DifferenceCents()), QString(), QString()});
    AddWays(db, year, number, SaleLine, c.sales);
    AddWays(db, year, number, RefundLine, c.refunds);
    AddWays(db, year, number, TopUpLine, c.topUps);
    // Float and paid-outs are written even when zero, always under the cash way, since the drawer
    // holds nothing else.
    AddLine(db, year, number, store::OpeningFloatKind, payments::CashWay, c.floatCount,
            c.floatCents);
    AddLine(db, year, number, store::PaidOutKind, payments::CashWay, c.paidOutCount,
            c.paidOutCents);
    // The till has no shift open until the next login, which names who took over.
    WriteOpenShift(db, report.till, QString(), QString(), number);
  });
  // The caller's report gets its number after the transaction has succeeded; on failure it is left
  // unchanged.
  if (failure.isEmpty()) report.number = number;
  return failure;
}

QList<ShiftReport> ReadShifts(store::Database &db, const QDate &first, const QDate &last,
                              const QString &till, const QString &operatorName) {
  QList<ShiftReport> shifts;
  // An invalid or reversed range gives an empty list, before any read is begun.
  if (!first.isValid() || !last.isValid() || first > last) return shifts;
  // The headers and their lines as one state, however many tills hand over meanwhile.
  db.BeginRead();
  try {
    for (int year = first.year(); year <= last.year(); ++year) {
      const QString table = store::YearTableName(year, store::ShiftsSuffix);
      // A year without a shifts table is skipped, so a range may span years in which nothing was
      // handed over.
      if (!db.TableExists(table)) continue;
      QList<ShiftReport> ofYear;
      QSet<QString> numbers;
      db.Each(
          QStringLiteral("SELECT \"自动单号\", \"收银台\", \"交班人\", \"开始时间\", \"结束时间\", "
                         "\"销售笔数\", \"销售金额\", \"退货笔数\", \"退款金额\", \"应有现金\", "
                         "\"实点现金\", \"接班人\", \"接班时间\" FROM %1 ORDER BY rowid")
              .arg(store::Quoted(table)),
          {}, [&](const store::Row &r) {
            const QDateTime end = store::ReadDateTime(r[4]);
            // Both ends of the range are included, and the start plays no part: a night shift from
            // the 4th to the 5th is listed under the 5th.
            if (end.date() < first || end.date() > last) return true;
            if (!EveryTill(till) && r[1] != till) return true;
            if (!Everyone(operatorName) && r[2] != operatorName) return true;
            ShiftReport s;
            s.number = r[0];
            s.till = r[1];
            s.operatorName = r[2];
            s.start = store::ReadDateTime(r[3]);
            s.end = end;
            // The day of the figures is the day the shift began, which can differ from the end
            // date used for the filter.
            s.cash.day = s.start.date();
            s.cash.till = s.till;
            s.cash.operatorName = s.operatorName;
            s.cash.saleCount = int(store::ReadInteger(r[5]));
            s.cash.salesCents = payments::Cents(r[6]);
            s.cash.returnCount = int(store::ReadInteger(r[7]));
            s.cash.refundCents = payments::Cents(r[8]);
            s.cash.cashExpectedCents = payments::Cents(r[9]);
            // The stored difference is not read: DifferenceCents works it out again from this
            // count and the expected cash.
            s.countedCents = payments::Cents(r[10]);
            s.successor = r[11];
            if (!r[12].isEmpty()) s.takenOver = store::ReadDateTime(r[12]);
            ofYear.append(s);
            numbers.insert(s.number);
            return true;
          });
      const QHash<QString, QList<store::Row>> lines = ReadLines(db, year, numbers);
      // The lines are joined in a second step because their query needs the numbers gathered
      // above; a shift without lines gets an empty list.
      for (ShiftReport &s : ofYear) PutLines(s, lines.value(s.number));
      shifts += ofYear;
    }
    db.Commit();
  } catch (...) {
    // The read must be ended on failure too, or it would stay open on the connection; the
    // exception then goes on to the caller.
    db.Rollback();
    throw;
  }
  // Years are read in ascending order and rows in stored order, so reversing the whole list once
  // puts the newest first across years.
  std::reverse(shifts.begin(), shifts.end());
  return shifts;
}

QStringList TillsOf(const QList<ShiftReport> &shifts) {
  return SortedNames(shifts, &ShiftReport::till);
}

QStringList OperatorsOf(const QList<ShiftReport> &shifts) {
  return SortedNames(shifts, &ShiftReport::operatorName);
}

}  // namespace shifts
