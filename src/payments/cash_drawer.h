#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "store/database.h"

// Money put into a drawer or taken out of it by hand, in <year>钱箱: the opening float
// (备用金) and cash paid out (取款). Each is one record written in its own transaction; a
// paid-out is recorded in 操作记录 as well, for the owner to check.
namespace payments {

struct DrawerEntry {
  QDateTime time;
  QString till;
  QString operatorName;
  QString amount;  // as typed
  QString reason;  // required for a paid-out
};

// The largest float or paid-out taken in one record (yuan).
inline constexpr double LargestDrawerAmount = 1000000;

// A float adds to the floats already recorded that day at the till: money brought in later
// (change for the afternoon) counts like the morning's. Returns the empty text or the reason
// nothing was stored (without "错误：").
QString RecordOpeningFloat(store::Database &db, const DrawerEntry &entry);
QString RecordPaidOut(store::Database &db, const DrawerEntry &entry);

// Whether a float has been recorded at the till on day (by anyone).
bool OpeningFloatRecorded(store::Database &db, const QDate &day, const QString &till);

inline const QString PaidOutReasonMissing = QStringLiteral("请填写取款原因。");
inline const QString PaidOutReasonTooLong = QStringLiteral("取款原因最多%1个字。");
inline constexpr int LongestPaidOutReason = 100;
// The action of a paid-out in 操作记录.
inline const QString PaidOutAction = QStringLiteral("取款");

}  // namespace payments
