#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "held/held_sale.h"
#include "store/database.h"

// Bringing a held sale back: which lines can come back, at which selling price, and what the
// cashier is told. The grid then prices the lines again with the promotions in force.
namespace held {

struct RecallPlan {
  // The lines whose goods are still in stock, with their selling price as stored now.
  QList<sales::SaleLineState> back;
  // The lines whose goods are gone from stock: they cannot be sold, and stay held.
  QList<sales::SaleLineState> left;
};

// Throws store::DbError when the stock cannot be read.
RecallPlan PlanRecall(store::Database &db, const HeldSale &held);

// "可乐 3.00→3.50" for each line whose unit price (before the cashier's discount) differs
// between the held lines and the same lines back on the grid, in the same order.
QStringList PriceChanges(const QList<sales::SaleLineState> &held,
                         const QList<sales::SaleLineState> &now);

// The status bar's text after a recall: "提示：…" naming the price changes, or "错误：…"
// naming the goods left behind and saying that the rest came back.
QString RecallMessage(int linesBack, const QStringList &priceChanges,
                      const QList<sales::SaleLineState> &left);
// When no line can come back.
QString NothingBackMessage(const QList<sales::SaleLineState> &left);

inline const QString UnreadableHeldSale =
    QStringLiteral("错误：这张挂单的内容无法读取，不能取回；店主可以删除它。");

}  // namespace held
