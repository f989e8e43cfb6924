#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

// A promotion as the shop sets it on the promotion page and keeps it in 活动表.
namespace promotions {

// The four kinds, by their captions as stored in 活动类型.
inline const QString PercentOff = QStringLiteral("打折");    // a percentage off the price
inline const QString SpecialPrice = QStringLiteral("特价");  // a fixed price
inline const QString SpendAndSave = QStringLiteral("满减");  // spend X on the sale, save Y
inline const QString BuyNGetOne = QStringLiteral("赠送");    // buy N, one more free
inline const QStringList Kinds = {PercentOff, SpecialPrice, SpendAndSave, BuyNGetOne};

// What it covers, as stored in 活动范围.
inline const QString ChosenGoods = QStringLiteral("商品");
inline const QString WholeCategory = QStringLiteral("类别");
inline const QString WholeShop = QStringLiteral("全场");

// The states the list shows.
inline const QString NotStarted = QStringLiteral("未开始");
inline const QString Running = QStringLiteral("进行中");
inline const QString Ended = QStringLiteral("已结束");
inline const QString Stopped = QStringLiteral("已停止");

struct Promotion {
  qint64 rowid = 0;  // 0 for one not stored yet
  QString name;
  QString kind;
  QString scope;
  QStringList barcodes;  // chosen goods
  QString category;      // a whole category
  // 打折: percent off (1–99); 特价: the price; 满减: the threshold; 赠送: N.
  QString value;
  QString saving;  // 满减: what the customer saves once the threshold is reached
  QDate start;     // inclusive
  QDate end;       // inclusive
  // The hours of each day, both set or both empty (all day). The end minute is excluded.
  QTime fromTime;
  QTime toTime;
  bool withMemberPrice = false;  // applies on top of a member's price
  bool stopped = false;
  QString operatorName;
  QDateTime created;

  bool HasHours() const { return fromTime.isValid() && toTime.isValid(); }
  // Whether it is in force at moment: not stopped, within its dates and its hours.
  bool RunsAt(const QDateTime &moment) const;
  // 未开始 / 进行中 / 已结束 / 已停止 at moment (进行中 for the whole day while the dates
  // hold, outside its hours too).
  QString StateAt(const QDateTime &moment) const;
  // Covers every line of the sale.
  bool CoversWholeShop() const { return scope == WholeShop; }
  // The goods column of the list: the barcodes, the category, or "全场".
  QString GoodsText() const;
  // "减20%", "3.5元", "满100减10", "买2送1".
  QString TermsText() const;
  // "2026-12-01 至 2026-12-31", with the hours when it has them.
  QString PeriodText() const;
};

// Dates in 活动表 and on the list.
QString DateText(const QDate &date);
QDate ReadDate(const QString &text);
QString TimeText(const QTime &time);

// The barcodes typed into the goods box: separated by commas (half or full width), "、",
// blanks or new lines; empty pieces and repeats dropped.
QStringList SplitBarcodes(const QString &text);

}  // namespace promotions
