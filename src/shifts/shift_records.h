#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shifts/shift_report.h"
#include "store/database.h"

// Shifts kept in the shop's database: each till's shift in progress (当班), and each shift
// handed over (<year>交班记录 with its lines in <year>交班明细). Who took over a shift is
// known at the next login on its till, which names them on the record.
namespace shifts {

// A login of account at till at moment, in one transaction: the shift last handed over there,
// while it waits for its successor, names account as the one who took over; then account's
// shift begins at moment, unless account's own shift there is still open from earlier that
// day or from the last ShiftKeptHours (a restart or a second login mid-shift keeps its
// start). Returns the empty text or why it could not be written.
QString BeginShift(store::Database &db, const QString &till, const QString &account,
                   const QDateTime &moment);
inline constexpr int ShiftKeptHours = 12;

// When account's open shift at till began; nothing when account has none open there.
std::optional<QDateTime> ShiftStart(store::Database &db, const QString &till,
                                    const QString &account);

// Stores a counted report in one transaction: its header and lines under a number of their
// own (set in report.number), and the till's shift closed, waiting for its successor.
// Returns the empty text or why nothing was stored.
QString StoreShift(store::Database &db, ShiftReport &report);

// The shifts handed over from first to last (by the day they ended), of one till and one
// operator (empty, store::AllTills or figures::AllOperators: all), newest first, each with
// its figures as stored.
QList<ShiftReport> ReadShifts(store::Database &db, const QDate &first, const QDate &last,
                              const QString &till = QString(),
                              const QString &operatorName = QString());
// The tills and the operators handing over among shifts, each in name order.
QStringList TillsOf(const QList<ShiftReport> &shifts);
QStringList OperatorsOf(const QList<ShiftReport> &shifts);

inline const QString CountedCashNeeded = QStringLiteral("请先清点并输入实点现金。");

}  // namespace shifts
