#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "reorder/stock_levels.h"
#include "store/database.h"

// "进货建议": what to buy, per supplier. Goods below their lower level are proposed up to
// their upper level (the lower one when no upper is set); goods without levels, from what
// they sold over the last 30 days: enough for the days of cover the owner chooses, less what
// is in stock. Quantities are thousandths of the goods' unit, whole pieces for goods by the
// piece (rounded up), to the gram for weighed goods.
namespace reorder {

inline constexpr int VelocityDays = 30;
inline constexpr int DefaultCoverDays = 7;
inline constexpr int MostCoverDays = 365;

inline const QString BelowLevelReason = QStringLiteral("低于下限");
inline const QString SalesReason = QStringLiteral("近30天销量");
// The supplier shown for goods never bought from anyone.
inline const QString NoSupplierText = QStringLiteral("（未知供货商）");

struct Suggestion {
  QString supplier;  // of the goods' newest purchase; empty when it was never bought
  QString category;
  QString brand;
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  qint64 stock = 0;
  StockLevel level;
  qint64 sold = 0;      // over the last VelocityDays days, net of returns
  qint64 quantity = 0;  // to order
  qint64 price = 0;     // the stock's purchase price (进价), thousandths of a yuan
  QString reason;       // BelowLevelReason or SalesReason
  qint64 Amount() const;
};

// Up to this many suggested goods their suppliers are looked up one by one through the purchase
// lines' index on the goods; more, and one walk over every year's purchase lines costs less.
inline constexpr qsizetype GoodsLookedUpAlone = 4000;

// The suggestions on today, grouped by supplier (suppliers by name, goods never bought last),
// within a supplier in the stock's table order. lookUpAlone: see GoodsLookedUpAlone (both ways
// give the same list). Throws DbError.
QList<Suggestion> PurchaseSuggestions(store::Database &db, const QDate &today, int coverDays,
                                      qsizetype lookUpAlone = GoodsLookedUpAlone);

// What velocity proposes: enough for coverDays at the rate sold over VelocityDays, rounded up
// to whole pieces unless weighed, less stock; 0 when stock covers it.
qint64 QuantityForCover(qint64 sold, int coverDays, qint64 stock, bool weighed);

// Reads the typed days of cover (1 to MostCoverDays); 0 when it is not such a number.
int ReadCoverDays(const QString &typed);
inline const QString CoverDaysMessage =
    QStringLiteral("错误：备货天数须为1到365之间的整数。");

// The days of cover the owner chose last: the shop's (店铺设置 "进货/备货天数"), the same at
// every till; DefaultCoverDays until one was chosen. Throws DbError.
inline const QString CoverDaysSetting = QStringLiteral("进货/备货天数");
int StoredCoverDays(store::Database &db);
void StoreCoverDays(store::Database &db, int days);

}  // namespace reorder
