#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// Posting the count in progress: in one transaction, each counted goods' stock moves by its
// difference (counted less the book at the moment it was counted, so the sales since count
// as sales), uncounted goods are set to zero or left as they are, and the count is stored as a
// document of the year (盘点单, 盘点详单) with its 盘盈 and 盘亏 at the purchase price. The
// count in progress is then gone.
namespace stocktake {

struct PostedCount {
  QString number;
  int lines = 0;        // goods in the document
  qint64 surplus = 0;   // 盘盈 at cost, thousandths
  qint64 shortage = 0;  // 盘亏 at cost, thousandths (above zero)
};

// "清零" or "保留": what the document says was done with the uncounted goods.
inline const QString UncountedToZeroText = QStringLiteral("清零");
inline const QString UncountedLeftText = QStringLiteral("保留");

// The empty text, or "错误：…" with nothing changed.
QString PostCount(store::Database &db, bool uncountedToZero, const QString &operatorName,
                  const QDateTime &moment, PostedCount *posted = nullptr);

// "提示：盘点已过账，单号…，盘盈…元，盘亏…元。"
QString PostedText(const PostedCount &posted);

}  // namespace stocktake
