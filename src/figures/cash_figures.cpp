/*
 * Adds up sales, refunds, member top-ups and drawer records by way of payment, and works out the
 * cash that should be in the drawer. ReadYear fills DayRecords with what passes a time filter, and
 * Compute then narrows that by till and operator without going back to the database. CashOfDay can
 * therefore give the overall figures and those of each till from one reading. Refunds are stored
 * as negative payments, turned positive in Compute and subtracted in CashExpected; a change to one
 * of these signs affects the others.
 */
#include "figures/cash_figures.h"

#include <QHash>
#include <functional>
#include <QMap>
#include <QSet>

#include "members/member_records.h"
#include "payments/payment.h"
#include "store/document_numbers.h"
#include "store/document_tills.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace figures {

namespace {

// What the day's tables hold, read once; each figure is then a filter over it.
struct Document {
  QString number;
  QString till;
  QString operatorName;
  qint64 cents = 0;
};

struct Paid {
  QString way;
  qint64 cents = 0;
};

struct TopUp {
  QString till;
  QString operatorName;
  QString way;
  qint64 cents = 0;
};

struct DrawerRecord {
  QString till;
  QString operatorName;
  QString kind;
  qint64 cents = 0;
};

struct DayRecords {
  QList<Document> sales;
  QList<Document> returns;
  QHash<QString, QList<Paid>> paid;  // document number → its payments (refunds negative)
  QList<TopUp> topUps;
  QList<DrawerRecord> drawer;
};

// Whether a stored time falls in the stretch asked for (a day, a shift).
using TimeFilter = std::function<bool(const QDateTime &)>;

QString Table(int year, const QString &suffix) {
  // Table names cannot be bound as SQL parameters, so the name is quoted and put into the
  // statement.
  return store::Quoted(store::YearTableName(year, suffix));
}

// The records of one year's tables whose time passes within.
void ReadYear(store::Database &db, int year, const TimeFilter &within, DayRecords &d) {
  const auto inside = [&within](const QString &timeText) {
    return within(store::ReadDateTime(timeText));
  };
  // One consistent state of every table, however many tills are writing.
  db.BeginRead();
  // Whatever throws in here, the read transaction is ended before the error goes on to the caller;
  // otherwise it would stay open on the connection.
  try {
    const QHash<QString, QString> tills = store::ReadDocumentTills(db, year);
    const auto tillOf = [&tills](const QString &number) {
      return tills.value(number, store::UnrecordedTill);
    };
    // Numbers of the sales and returns that passed the time filter. Payments are chosen by these
    // and not by a time of their own, so both document tables have to be read before the payments.
    QSet<QString> numbers;
    const auto documents = [&](const QString &suffix, QList<Document> &into) {
      db.Each(QStringLiteral("SELECT \"自动单号\", \"总金额\", \"录入时间\", \"操作员\" FROM %1 "
                             "ORDER BY rowid")
                  .arg(Table(year, suffix)),
              {}, [&](const store::Row &r) {
                if (!inside(r[2])) return true;
                // Row positions follow the SELECT, while the values follow the fields of Document;
                // reordering either one means changing this line.
                into.append({r[0], tillOf(r[0]), r[3], payments::Cents(r[1])});
                numbers.insert(r[0]);
                return true;
              });
    };
    documents(store::SalesSuffix, d.sales);
    documents(store::ReturnsSuffix, d.returns);
    db.Each(QStringLiteral("SELECT \"单号\", \"方式\", \"金额\" FROM %1 ORDER BY rowid")
                .arg(Table(year, store::PaymentsSuffix)),
            {}, [&](const store::Row &p) {
              if (numbers.contains(p[0])) d.paid[p[0]].append({p[1], payments::Cents(p[2])});
              return true;
            });
    db.Each(QStringLiteral("SELECT \"时间\", \"金额\", \"操作员\", \"支付方式\", \"单号\" FROM %1 "
                           "WHERE \"类别\" = ?1 ORDER BY rowid")
                .arg(Table(year, store::MemberRecordsSuffix)),
            {members::TopUpKind}, [&](const store::Row &t) {
              // The till is looked up through the top-up's document number, whereas drawer records
              // below carry their own.
              if (inside(t[0])) d.topUps.append({tillOf(t[4]), t[2], t[3], payments::Cents(t[1])});
              return true;
            });
    db.Each(QStringLiteral("SELECT \"时间\", \"收银台\", \"操作员\", \"类别\", \"金额\" FROM %1 "
                           "ORDER BY rowid")
                .arg(Table(year, store::CashDrawerSuffix)),
            {}, [&](const store::Row &r) {
              if (inside(r[0])) d.drawer.append({r[1], r[2], r[3], payments::Cents(r[4])});
              return true;
            });
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
}

DayRecords ReadDay(store::Database &db, const QDate &day) {
  DayRecords d;
  // The filter compares dates, so a day runs from midnight to midnight, and the tables of its year
  // are enough.
  ReadYear(db, day.year(), [&day](const QDateTime &t) { return t.date() == day; }, d);
  return d;
}

void Add(QMap<QString, WayFigure> &ways, const QString &way, qint64 cents, int count = 1) {
  // The first use of a way creates an entry with zeros, which is why the name is set here. The
  // count is of payments: a sale paid in two ways adds one to each, so the counts can add up to
  // more than the number of sales.
  WayFigure &w = ways[way];
  w.way = way;
  w.count += count;
  w.cents += cents;
}

// The ways offered at the till first, as the payment window lists them.
QList<WayFigure> InTillOrder(QMap<QString, WayFigure> ways) {
  // The map is a copy, emptied by take() as ways are placed: first those the till offers, then
  // others in the map's key order, and last the unrecorded ones.
  QList<WayFigure> ordered;
  for (const QString &way : payments::PaymentWays(true)) {
    if (ways.contains(way)) ordered.append(ways.take(way));
  }
  // Taken out before the loop over the remaining ways, which would otherwise place it among them.
  const std::optional<WayFigure> unrecorded =
      ways.contains(UnrecordedWay) ? std::optional(ways.take(UnrecordedWay)) : std::nullopt;
  // A way this till does not offer (written by another version) still counts.
  for (const WayFigure &w : ways) ordered.append(w);
  if (unrecorded) ordered.append(*unrecorded);
  return ordered;
}

qint64 CashOf(const QList<WayFigure> &ways) {
  for (const WayFigure &w : ways) {
    if (w.way == payments::CashWay) return w.cents;
  }
  // No entry means that no cash moved, which counts as zero.
  return 0;
}

bool Everyone(const QString &operatorName) {
  return operatorName.isEmpty() || operatorName == AllOperators;
}

bool EveryTill(const QString &till) { return till.isEmpty() || till == store::AllTills; }

CashFigures Compute(const DayRecords &d, const QDate &day, const QString &till,
                    const QString &operatorName) {
  CashFigures c;
  c.day = day;
  c.till = EveryTill(till) ? store::AllTills : till;
  c.operatorName = Everyone(operatorName) ? AllOperators : operatorName;
  // An empty filter or the "all" name lets everything through; otherwise till and operator must
  // both match.
  const auto counted = [&](const QString &documentTill, const QString &who) {
    return (EveryTill(till) || documentTill == till) &&
           (Everyone(operatorName) || who == operatorName);
  };
  QMap<QString, WayFigure> sales;
  QMap<QString, WayFigure> refunds;
  QMap<QString, WayFigure> topUps;
  for (const Document &s : d.sales) {
    if (!counted(s.till, s.operatorName)) continue;
    ++c.saleCount;
    c.salesCents += s.cents;
    c.saleNumbers.append(s.number);
    const QList<Paid> paid = d.paid.value(s.number);
    // A sale without payments is counted with its whole total under the unrecorded way, so it
    // shows in the figures but is not taken for cash.
    if (paid.isEmpty()) Add(sales, UnrecordedWay, s.cents);
    for (const Paid &p : paid) Add(sales, p.way, p.cents);
  }
  for (const Document &r : d.returns) {
    if (!counted(r.till, r.operatorName)) continue;
    ++c.returnCount;
    c.refundCents += r.cents;
    // A return of a sale taken at the payment window went back by the sale's ways, as
    // negative payments under the return's number; any other went back by a way not known.
    const QList<Paid> paid = d.paid.value(r.number);
    if (paid.isEmpty()) Add(refunds, UnrecordedWay, r.cents);
    // Turns the stored sign round: a payment of -2000 cents adds 2000 to the refunds, in line with
    // refundCents, which is positive as well.
    for (const Paid &p : paid) Add(refunds, p.way, -p.cents);
  }
  for (const TopUp &t : d.topUps) {
    if (counted(t.till, t.operatorName)) Add(topUps, t.way, t.cents);
  }
  for (const DrawerRecord &r : d.drawer) {
    if (!counted(r.till, r.operatorName)) continue;
    // Records of any other kind are read but change no figure.
    if (r.kind == store::OpeningFloatKind) {
      ++c.floatCount;
      c.floatCents += r.cents;
    } else if (r.kind == store::PaidOutKind) {
      ++c.paidOutCount;
      c.paidOutCents += r.cents;
    }
  }
  c.sales = InTillOrder(sales);
  c.refunds = InTillOrder(refunds);
  c.topUps = InTillOrder(topUps);
  // Reads the three lists set just above, so it has to come after them.
  c.cashExpectedCents = CashExpected(c);
  return c;
}

QStringList Tills(const DayRecords &d) {
  // A till with any record at all is listed, even one with just an opening float, and documents
  // without a known till appear under UnrecordedTill.
  QSet<QString> tills;
  for (const Document &s : d.sales) tills.insert(s.till);
  for (const Document &r : d.returns) tills.insert(r.till);
  for (const TopUp &t : d.topUps) tills.insert(t.till);
  for (const DrawerRecord &r : d.drawer) tills.insert(r.till);
  QStringList sorted(tills.cbegin(), tills.cend());
  sorted.sort();
  return sorted;
}

}  // namespace

qint64 CashExpected(const CashFigures &c) {
  // With a float of 200.00, cash sales of 500.00, cash top-ups of 100.00, cash refunds of 30.00
  // and 50.00 paid out, the drawer should hold 720.00. Payments by other ways do not enter.
  return c.floatCents + CashOf(c.sales) + CashOf(c.topUps) - CashOf(c.refunds) - c.paidOutCents;
}

CashFigures CashOfDay(store::Database &db, const QDate &day, const QString &till,
                      const QString &operatorName) {
  const DayRecords d = ReadDay(db, day);
  CashFigures c = Compute(d, day, till, operatorName);
  // When one till is asked for, cashExpectedCents is already that drawer's, and the list stays
  // empty. The operator filter applies to each drawer too.
  if (EveryTill(till)) {
    for (const QString &one : Tills(d)) {
      c.drawers.append({one, Compute(d, day, one, operatorName).cashExpectedCents});
    }
  }
  return c;
}

QStringList TillsOfDay(store::Database &db, const QDate &day) { return Tills(ReadDay(db, day)); }

CashFigures CashBetween(store::Database &db, const QDateTime &from, const QDateTime &to,
                        const QString &till, const QString &operatorName) {
  DayRecords d;
  // Stored times keep whole seconds: the second the stretch began in belongs to it.
  const QDateTime first = from.addMSecs(-from.time().msec());
  // Both ends belong to the stretch. A start of 09:00:00.700 is cut to 09:00:00, so a sale stored
  // as 09:00:00 counts; without the cut it would fall just before the start.
  const auto within = [&first, &to](const QDateTime &t) { return t >= first && t <= to; };
  // A shift over New Year reads both years' tables.
  for (int year = from.date().year(); year <= to.date().year(); ++year) {
    // Each call appends to the same records, so both years are added up together. If the end lies
    // in an earlier year than the start, nothing is read and the figures are zero.
    ReadYear(db, year, within, d);
  }
  // The figures carry the date on which the stretch began, even when it ends on a later day.
  return Compute(d, from.date(), till, operatorName);
}

}  // namespace figures
