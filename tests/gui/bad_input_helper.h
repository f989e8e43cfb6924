#pragma once

#include <QMap>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <climits>

#include "gui_helper.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/summary_table_names.h"
#include "store/value_text.h"

// The bad-input sweep: every input box of a page gets the same table of awkward texts, the
// action that consumes the box runs, and the shop's data must stay sound and say what the
// program said it stored.
namespace bad_input {

struct Case {
  const char *name;
  QString text;
};

// Ten thousand characters, Chinese and ASCII mixed, no blanks (a blank is refused by some
// forms for its own reason).
inline QString LongText() {
  QString text;
  const QString piece = QStringLiteral("牛奶Milk拾贰12");
  while (text.size() < 10000) text += piece;
  text.truncate(10000);
  return text;
}

inline const QList<Case> &Cases() {
  static const QList<Case> cases = {
      {"empty", QString()},
      {"blanks", QStringLiteral("   ")},
      {"ideographic blanks", QStringLiteral("　　")},
      {"full-width digits", QStringLiteral("１２３")},
      {"full-width decimal", QStringLiteral("１２．５")},
      {"letters", QStringLiteral("abc")},
      {"chinese", QStringLiteral("牛奶")},
      {"10000 characters", LongText()},
      {"emoji", QStringLiteral("😀")},
      {"extension b", QStringLiteral("𠀀")},
      {"lone combining mark", QStringLiteral("\u0301")},
      {"outside gbk mixed", QStringLiteral("价😀𠀀\u0301")},
      {"sql statement", QStringLiteral("'; DROP TABLE 库存表; --")},
      {"double quote", QStringLiteral("\"")},
      {"quote inside", QStringLiteral("a'b\"c")},
      {"semicolon", QStringLiteral(";")},
      {"comment", QStringLiteral("--")},
      {"zero", QStringLiteral("0")},
      {"negative", QStringLiteral("-5")},
      {"negative zero", QStringLiteral("-0")},
      {"huge negative", QStringLiteral("-99999999999999999999")},
      {"huge", QStringLiteral("99999999999999999999")},
      {"above int", QStringLiteral("2147483648")},
      {"1e308", QStringLiteral("1e308")},
      {"-1e308", QStringLiteral("-1e308")},
      {"1e39", QStringLiteral("1e39")},
      {"1e-320", QStringLiteral("1e-320")},
      {"nan", QStringLiteral("nan")},
      {"inf", QStringLiteral("inf")},
  };
  return cases;
}

// One row per box and case, with the columns "box" and "text".
inline void AddRows(const QStringList &boxes) {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  for (const QString &box : boxes) {
    for (const Case &c : Cases()) {
      QTest::addRow("%s/%s", qPrintable(box), c.name) << box << c.text;
    }
  }
}

// The inputs tried, printed once per run.
inline int &Tried() {
  static int tried = 0;
  return tried;
}
inline void ReportTried(const char *area) {
  qInfo("bad-input sweep, %s: %d inputs tried", area, Tried());
}

using Snapshot = QMap<QString, store::Rows>;

inline QStringList Tables(store::Database &db) {
  QStringList tables = db.Tables();
  tables.sort();
  return tables;
}

// Every table with all its records.
inline Snapshot Take(store::Database &db) {
  Snapshot snapshot;
  for (const QString &table : Tables(db)) {
    snapshot.insert(table, db.Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                        .arg(store::Quoted(table))));
  }
  return snapshot;
}

// The file passes SQLite's own check (a server keeps its own) and every table there at the
// start is still there.
inline void VerifySound(store::Database &db, const QStringList &tablesAtStart) {
  if (db.Kind() == store::Database::Engine::Sqlite) {
    QCOMPARE(db.Scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  }
  const QStringList now = Tables(db);
  for (const QString &table : tablesAtStart) {
    QVERIFY2(now.contains(table), qPrintable(QStringLiteral("table lost: ") + table));
  }
}

// Only these tables differ between the snapshots. The summaries move with every stored
// document (and their own tests prove them right), so they are left out here.
inline QStringList ChangedTables(const Snapshot &before, const Snapshot &after) {
  QStringList changed;
  QSet<QString> names(before.keyBegin(), before.keyEnd());
  for (auto it = after.keyBegin(); it != after.keyEnd(); ++it) names.insert(*it);
  for (const QString &name : names) {
    if (store::IsSummaryTableName(name)) continue;
    if (before.value(name) != after.value(name)) changed.append(name);
  }
  changed.sort();
  return changed;
}

// What the counter and the stock book make of a quantity: its leading integer.
inline qint64 QuantityOf(const QString &text) { return store::ReadInteger(text); }
inline int Clamped(qint64 value) {
  return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// The fixture of a row, written in one transaction: one durable commit instead of one per
// statement keeps the sweep quick.
inline void Prepare(store::Database &db, const std::function<void()> &steps) {
  QCOMPARE(store::RunInTransaction(db, steps), QString());
}

// Documents of the sweep are written at this moment, into this year's tables.
inline const QDateTime SweepMoment(QDate(2026, 3, 5), QTime(10, 0, 0));
inline QString YearTable(const QString &suffix) {
  return store::YearTableName(SweepMoment.date().year(), suffix);
}

// One started window for a whole area of the sweep, reused row after row: the clock pinned to
// SweepMoment, that year's tables made, the tables of the start kept for VerifySound.
class Area {
 public:
  explicit Area(const char *name) : m_name(name) {}
  void Start() {
    store::PinClockForTesting(SweepMoment);
    m_h = std::make_unique<GuiHarness>();
    m_h->Start();
    store::EnsureYearTables(Db(), SweepMoment.date().year());
    m_tables = Tables(Db());
  }
  void End() {
    m_h.reset();
    store::PinClockForTesting({});
    ReportTried(m_name);
  }
  GuiHarness &h() { return *m_h; }
  store::Database &Db() { return m_h->Db(); }
  void VerifySound() { bad_input::VerifySound(Db(), m_tables); }

 private:
  const char *m_name;
  std::unique_ptr<GuiHarness> m_h;
  QStringList m_tables;
};

}  // namespace bad_input
