#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "promotions/line_pricing.h"
#include "store/database.h"

// What the promotions gave in a sale, as checkout stores it: the header's 优惠项目 and
// 优惠额度, and one 活动销售 record per promoted line and per 满减, written in the sale's own
// transaction.
namespace promotions {

struct PromotionSaleRecord {
  QString promotion;
  QString barcode;   // empty for a 满减
  QString name;      // the goods name; empty for a 满减
  QString quantity;  // pieces
  QString amount;    // what the customer paid for them
  QString saving;
};

struct PromotionCharge {
  QString items;   // 优惠项目
  QString amount;  // 优惠额度
  QList<PromotionSaleRecord> records;
};

// A promoted line of the sale: its goods and how it was priced.
struct PromotedLine {
  QString barcode;
  QString name;
  QString quantity;
  PricedLine priced;
};

// The column 优惠项目 holds this many characters.
inline constexpr int DiscountItemsLength = 26;
// The names joined with "、" in order of first use; a list too long for the column ends
// with "等" after the names that fit whole (a single long name is cut).
QString DiscountItemsText(const QStringList &names);

// The charge of a sale's promoted lines and its 满减; nothing when no promotion gave anything.
std::optional<PromotionCharge> ChargeOf(const QList<PromotedLine> &lines,
                                        const std::optional<SpendSaving> &spend);

// Inside the sale's transaction.
void WritePromotionSales(store::Database &db, const PromotionCharge &charge,
                         const QString &saleNumber, const QDateTime &time);

}  // namespace promotions
