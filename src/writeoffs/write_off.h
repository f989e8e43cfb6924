#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// Write-offs (报损): goods that leave the stock without a sale (expired, broken, lost, taken for
// the shop's own use). Stored as a document of the year (报损单, 报损详单) at the purchase price
// of each goods, and the stock goes down, in one transaction.
namespace writeoffs {

// The reasons in the order the window offers them.
const QStringList &WriteOffReasons();

struct WriteOffLine {
  QString barcode;
  QString quantity;  // as typed
  QString reason;    // one of WriteOffReasons()
  QString note;
};

struct StoredWriteOff {
  QString number;
  qint64 amount = 0;  // at cost, thousandths
};

// The empty text when the line may be written off now, else the "错误：…" that says why: no
// such goods in stock, a quantity that is no count for it, more than the stock holds, no reason.
QString CheckWriteOffLine(store::Database &db, const WriteOffLine &line);

// Stores the write-off: the empty text, or "错误：…" with nothing stored.
QString StoreWriteOff(store::Database &db, const QList<WriteOffLine> &lines,
                      const QString &operatorName, const QDateTime &moment,
                      StoredWriteOff *stored = nullptr);

// "提示：报损单…已保存，金额…元（按进价）。"
QString StoredText(const StoredWriteOff &stored);

}  // namespace writeoffs
