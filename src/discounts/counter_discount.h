#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

#include "operators/owner_approval.h"

// A discount the cashier gives at the counter: on one line (a rate, or a new unit price) or
// on the whole sale (a rate, or an amount off), with its reason, and round-off (抹零). Only
// arithmetic on thousandths; the grid keeps them, the checkout stores them.
namespace discounts {

enum class DiscountKind { LineRate, LinePrice, SaleRate, SaleAmount, RoundOff };

struct CounterDiscount {
  DiscountKind kind = DiscountKind::LineRate;
  int pay = 10000;         // rates: ten-thousandths of the price paid
  qint64 value = 0;        // a new unit price, an amount off, the round-off; thousandths
  QString reason;          // one of DiscountReasons(); "抹零" for a round-off
  QString givenBy;         // the signed-in account; empty in a shop without accounts
  std::optional<operators::OwnerApproval> approval;
  // The saving the approval was given for: it covers the discount while the saving stays at
  // or below it (a line scanned again raises a rate's saving).
  qint64 approvedSaving = 0;
  // The terms as the records and the receipt say them: "9折", "新价8.50", "减5.00", "抹零".
  QString Terms() const;
};

// The short list a reason is picked from.
const QStringList &DiscountReasons();

// The kind's name on the receipt and in the records: 单品折扣, 整单折扣, 抹零.
QString KindText(DiscountKind kind);
bool OnLine(DiscountKind kind);

// A line discount's unit price from the line's price (thousandths): the rate to the cent, or
// the new price. Nothing and "错误：…" when a new price is above the price (that is no
// discount) or below 0.
std::optional<qint64> DiscountedUnitPrice(const CounterDiscount &d, qint64 price, QString *error);

// A sale discount's amount off the sale's amount (thousandths, after its lines' savings):
// the rate's part to the cent, or the amount. Nothing and "错误：…" when it would take the
// sale below 0.
std::optional<qint64> SaleDiscountAmount(const CounterDiscount &d, qint64 amount, QString *error);

// The discount the cashier typed: byRate, a rate ("9折", "10%"); else a new unit price (on a
// line) or an amount off (on the sale). Nothing and "错误：…" for bad input or no reason.
std::optional<CounterDiscount> ReadCounterDiscount(bool onLine, bool byRate, const QString &typed,
                                                   const QString &reason, QString *error);

// The record in 操作记录 of an owner's approval of d beyond the cashier's limit.
QString ApprovalDetails(const CounterDiscount &d, qint64 saving, int savedPercent);

inline const QString NoReasonMessage = QStringLiteral("错误：请选择折扣原因。");
inline const QString PriceAboveMessage =
    QStringLiteral("错误：折后价不能高于原价；要提价请直接修改单价。");
inline const QString BelowZeroMessage = QStringLiteral("错误：折扣后金额不能低于0。");

}  // namespace discounts

Q_DECLARE_METATYPE(discounts::CounterDiscount)
