#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "figures/cash_figures.h"
#include "store/database.h"

// The report of a cashier's shift at one till, from their login there to the hand-over: the
// sales, returns, refunds and member top-ups by payment way, the drawer's floats and
// paid-outs, the cash it should hold, the cash counted and the difference (长款 when more is
// counted than expected, 短款 when less).
namespace shifts {

struct ShiftReport {
  QString number;  // once stored
  QString till;
  QString operatorName;  // who hands over
  QDateTime start;
  QDateTime end;
  figures::CashFigures cash;           // the figures of the shift, from src/figures
  std::optional<qint64> countedCents;  // the cash counted, once typed
  QString successor;                   // who took over: known at the next login on this till
  QDateTime takenOver;

  qint64 CashExpectedCents() const { return cash.cashExpectedCents; }
  // Counted − expected: above 0 is 长款, below 0 短款.
  qint64 DifferenceCents() const { return countedCents.value_or(0) - cash.cashExpectedCents; }
};

// The figures of operatorName at till from start to end, as the cash-up counts them.
ShiftReport MakeShiftReport(store::Database &db, const QString &till, const QString &operatorName,
                            const QDateTime &start, const QDateTime &end);

// The cash counted, typed by the cashier: a plain number of yuan, 0 or more, with at most two
// decimals, not above LargestCountedCash. Gives the cents, or nothing with *problem set
// (without "错误：").
std::optional<qint64> ReadCountedCash(const QString &typed, QString *problem);
inline constexpr qint64 LargestCountedCashCents = 100000000;  // 1000000 yuan

// "长款 1.50", "短款 2.00" or "无长短款".
QString DifferenceText(qint64 differenceCents);
// Money of a shift report as it is shown and printed: to the cent, with both decimals.
QString ShiftMoneyText(qint64 cents);

// The report as rows of caption and value, as the hand-over window lists it, the owner's
// list shows it and the receipt printer prints it; a row of two empty texts separates the
// groups. The count and the difference stand once the cash is counted, the successor once known.
store::Rows ShiftReportRows(const ShiftReport &report);
inline const QString ShiftReportTitle = QStringLiteral("交班单");

inline const QString CountedCashMissing = QStringLiteral("请输入实点现金。");
inline const QString CountedCashInvalid =
    QStringLiteral("实点现金“%1”无效：请输入0或以上的金额，最多两位小数。");
inline const QString CountedCashTooLarge = QStringLiteral("实点现金不能超过1000000元。");

}  // namespace shifts
