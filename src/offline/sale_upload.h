#pragma once

#include <QString>
#include <QStringList>

#include "offline/sale_queue.h"
#include "store/database.h"

// Bringing the sales of the offline queue onto the server once it is back: each in its own
// transaction, keyed, so that a sale is stored once and only once, also when an upload is
// cut off half-way (a killed till, a link lost at COMMIT) and run again.
namespace offline {

struct UploadOutcome {
  // Empty when the sale is on the server now; else why not: the reason alone, as for every
  // text these routines give back (the caller frames it in its "错误：…").
  QString error;
  bool alreadyStored = false;  // its key was on the server: stored by an earlier upload
  QString storedNumber;   // the number it is stored under on the server
  // What the owner must hear about this sale: goods deleted meanwhile (stored as sold all
  // the same), a member card gone (sold as an ordinary sale, no points).
  QStringList flags;
  // Goods whose stock went below zero with it (their names).
  QStringList belowZero;
};

// The 事项 of the 操作记录 records that tell the owner of an uploaded sale's flags.
inline const QString UploadFlagAction = QStringLiteral("离线销售提示");

// Uploads one queued sale onto server in one transaction: its key recorded in the server's
// 离线销售上传 beside the stored sale (a key already there stores nothing and says
// alreadyStored). The flags are written to 操作记录 in the same transaction.
UploadOutcome UploadSale(store::Database &server, const QueuedSale &queued);

// The held sales of the till in queue's 挂单 that were changed while offline, put onto the
// server as they now stand (a held sale removed here is removed there), in one transaction;
// the notes of changes are cleared after. The empty text, or why not.
QString UploadHeldChanges(SaleQueue &queue, store::Database &server, int tillId);
// While nothing held was changed offline: the till's held sales on the server copied into
// queue's 挂单, so they can be recalled while offline. The empty text, or why not.
QString CopyHeldSales(store::Database &server, SaleQueue &queue, int tillId);

}  // namespace offline
