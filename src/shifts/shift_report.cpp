/*
 * Builds a shift's report, reads the cash the cashier typed and lays the report out as rows of
 * caption and value. MakeShiftReport fills in the figures but no count; ReadCountedCash turns
 * typed text into the cents for it. ShiftReportRows can be called at each stage and adds rows as
 * the number, count and successor become known. Amounts are held in whole cents and become text
 * through ShiftMoneyText.
 */
#include "shifts/shift_report.h"

#include <QRegularExpression>

#include "store/exact_money.h"
#include "store/value_text.h"

namespace shifts {

namespace {

QString TimeText(const QDateTime &time) {
  return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString Counted(const figures::WayFigure &w) {
  return QStringLiteral("%1（%2笔）").arg(ShiftMoneyText(w.cents)).arg(w.count);
}

}  // namespace

ShiftReport MakeShiftReport(store::Database &db, const QString &till, const QString &operatorName,
                            const QDateTime &start, const QDateTime &end) {
  ShiftReport r;
  r.till = till;
  r.operatorName = operatorName;
  r.start = start;
  r.end = end;
  r.cash = figures::CashBetween(db, start, end, till, operatorName);
  return r;
}

std::optional<qint64> ReadCountedCash(const QString &typed, QString *problem) {
  // One to nine digits, then optionally a point with one or two more: "12" and "12.5" pass, while
  // "12.", ".5" and "-1" do not. The bound on digits also keeps the value far inside qint64.
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,2})?$"));
  // The pattern and the reading below both use this converted text; the error message quotes what
  // was typed.
  const QString plain = store::HalfWidth(typed).trimmed();
  if (plain.isEmpty()) {
    *problem = CountedCashMissing;
    return std::nullopt;
  }
  if (!form.match(plain).hasMatch()) {
    *problem = CountedCashInvalid.arg(typed);
    return std::nullopt;
  }
  // Digits with at most two decimals are read exactly: no floating point between.
  const qint64 cents = store::CentsOfThousandths(store::ReadThousandths(plain));
  // The limit itself is allowed: 1000000 gives 100000000 cents and passes, 1000000.01 is refused.
  if (cents > LargestCountedCashCents) {
    *problem = CountedCashTooLarge;
    return std::nullopt;
  }
  return cents;
}

// The shared formatter takes thousandths, hence the factor of ten: 150 cents become 1500 and show
// as 1.50.
QString ShiftMoneyText(qint64 cents) { return store::CentsTextOfThousandths(cents * 10); }

QString DifferenceText(qint64 differenceCents) {
  if (differenceCents > 0) return QStringLiteral("长款 ") + ShiftMoneyText(differenceCents);
  // The word carries the sign, so the amount is negated to print without a minus: -200 gives "短款
  // 2.00".
  if (differenceCents < 0) return QStringLiteral("短款 ") + ShiftMoneyText(-differenceCents);
  return QStringLiteral("无长短款");
}

store::Rows ShiftReportRows(const ShiftReport &r) {
  const figures::CashFigures &c = r.cash;
  store::Rows rows;
  if (!r.number.isEmpty()) rows.append({QStringLiteral("交班单号"), r.number});
  rows.append({QStringLiteral("收银台"), r.till});
  rows.append({QStringLiteral("交班人"), r.operatorName});
  rows.append({QStringLiteral("开始时间"), TimeText(r.start)});
  rows.append({QStringLiteral("结束时间"), TimeText(r.end)});
  rows.append({QString(), QString()});
  rows.append({QStringLiteral("销售笔数"), QString::number(c.saleCount)});
  rows.append({QStringLiteral("销售金额"), ShiftMoneyText(c.salesCents)});
  rows.append({QStringLiteral("退货笔数"), QString::number(c.returnCount)});
  rows.append({QStringLiteral("退货金额"), ShiftMoneyText(c.refundCents)});
  // The separator is added just when its group has rows, so no two blank rows follow each other.
  if (!c.sales.isEmpty()) rows.append({QString(), QString()});
  for (const figures::WayFigure &w : c.sales) rows.append({w.way, Counted(w)});
  if (!c.refunds.isEmpty() || !c.topUps.isEmpty()) rows.append({QString(), QString()});
  // The suffixes tell these rows from the sales rows above, which show the bare name of the same
  // payment way.
  for (const figures::WayFigure &w : c.refunds) {
    rows.append({w.way + QStringLiteral("退款"), Counted(w)});
  }
  for (const figures::WayFigure &w : c.topUps) {
    rows.append({w.way + QStringLiteral("充值"), Counted(w)});
  }
  rows.append({QString(), QString()});
  rows.append({QStringLiteral("备用金"), ShiftMoneyText(c.floatCents)});
  rows.append(
      {QStringLiteral("取款"),
       QStringLiteral("%1（%2笔）").arg(ShiftMoneyText(c.paidOutCents)).arg(c.paidOutCount)});
  rows.append({QStringLiteral("应有现金"), ShiftMoneyText(c.cashExpectedCents)});
  // Tested for presence, not for zero: an empty drawer counted as 0 still gets its rows.
  if (r.countedCents) {
    rows.append({QStringLiteral("实点现金"), ShiftMoneyText(*r.countedCents)});
    rows.append({QStringLiteral("差额"), DifferenceText(r.DifferenceCents())});
  }
  if (!r.successor.isEmpty()) {
    rows.append({QString(), QString()});
    rows.append({QStringLiteral("接班人"), r.successor});
    rows.append({QStringLiteral("接班时间"), TimeText(r.takenOver)});
  }
  return rows;
}

}  // namespace shifts
