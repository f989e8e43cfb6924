#pragma once

#include <QList>
#include <QString>

#include "store/database.h"

// A stored sale's savings records (<year>销售优惠) and its 满减, read in one place for the
// figures, the returns and the receipt.
namespace figures {

struct SavedLine {
  int line = 0;  // 行号: the line's place among the sale's lines, from 1
  // Thousandths, so a part of a weight returned takes back its part of the savings.
  qint64 quantity = 0;
  QString originalPrice;  // 原价 as stored
  QString originalTotal;  // 原价合计 as stored
  qint64 member = 0;
  qint64 promotion = 0;
  QString promotionName;
  qint64 spendShare = 0;  // of the sale's 满减
  qint64 otherShare = 0;  // of the other savings on the whole sale
  // From the sale's discount records (<year>销售折扣): what the line's own discount took off,
  // and the part of otherShare that was the round-off (the rest: the sale discount).
  qint64 lineDiscount = 0;
  qint64 roundOffShare = 0;
};

// The records of the sale, in the order stored; none for a sale stored before they were kept.
QList<SavedLine> ReadSaleLineSavings(store::Database &db, const QString &saleNumber);

// The name of the 满减 the sale got (its 活动销售 record without goods); empty for none.
QString SpendPromotionOf(store::Database &db, const QString &saleNumber);

// part × returned / sold, to the cent: the share of a line's saving a return takes back.
qint64 ReturnedPart(qint64 part, qint64 returned, qint64 sold);

}  // namespace figures
