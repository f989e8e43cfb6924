#pragma once

#include <QList>
#include <QString>

#include "discounts/counter_discount.h"
#include "store/database.h"

// The records of the discounts and the round-off of a stored sale (<year>销售折扣), written in
// the sale's own transaction and read back for the receipt, the returns and the figures.
namespace discounts {

// One line's part of one discount.
struct LineDiscountShare {
  int line = 0;      // 行号, from 1, as the sale's lines are stored
  DiscountKind kind = DiscountKind::LineRate;
  qint64 amount = 0;  // thousandths off this line
};

// What a sale's discounts took off each line, as the checkout hands them to the records.
struct GivenDiscount {
  CounterDiscount discount;
  QList<LineDiscountShare> shares;
};

// Inside the sale's transaction: one record per share.
void WriteSaleDiscounts(store::Database &db, int year, const QString &saleNumber,
                        const QList<GivenDiscount> &given);

struct StoredDiscount {
  int line = 0;
  QString kind;   // 单品折扣, 整单折扣, 抹零
  QString terms;
  qint64 amount = 0;
  QString reason;
  QString givenBy;
  QString approvedBy;
};

// The records of the sale, in the order stored; none for a sale without discounts.
QList<StoredDiscount> ReadSaleDiscounts(store::Database &db, const QString &saleNumber);

}  // namespace discounts
