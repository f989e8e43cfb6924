#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "sales/checkout.h"
#include "store/database.h"
#include "store/document_numbers.h"

// The sales a till takes while its server is away, kept in a SQLite file of its own in the
// run directory until they are uploaded. A sale counts as done only once it is in this file
// for good (a durable commit): a power cut after "结账操作成功" loses nothing.
//
// The file also keeps the till's held sales (table 挂单, the shop's columns) while it sells
// offline, and notes every held sale changed here, so that exactly those go to the server
// when it is back.
namespace offline {

inline const QString QueueFileName = QStringLiteral("离线队列.db");
// The file's note of the held sales changed in its 挂单 (挂单号, one record each), written by
// triggers on 挂单 itself: a write to 挂单 notes itself, whoever makes it.
inline const QString HeldChangesTable = QStringLiteral("挂单改动");

struct QueuedSale {
  qint64 serial = 0;       // its place in the queue: uploaded in this order
  QString key;             // unique for ever: the server stores a sale with this key once
  QString offlineNumber;   // the number it was sold under (OfflineSaleNumber)
  sales::Sale sale;        // as checked out, sale.number == offlineNumber
  QString lastError;       // why its last upload failed; empty when none was tried
};

// Whether sale pays anything from a member's stored value. None is ever paid offline: the
// balance lives on the server alone, and one spent at two tills at once cannot be taken back.
bool PaysStoredValue(const sales::Sale &sale);
inline const QString StoredValueOffline =
    QStringLiteral("离线时不能用会员储值付款，请改用现金或其他收款方式。");

// Offline sale numbers are document numbers of their own (store/document_numbers.h).
using store::OfflineSaleNumber;
using store::OfflineSalePrefix;

class SaleQueue {
 public:
  // Opens the queue at path, creating it when missing, for the shop shopId (the server's
  // store::ShopIdentity) and this till. Refuses, with the "错误：…" to show in *error and the
  // file left as it is: a file that is no SQLite file or is damaged (quick_check), a queue
  // of another shop, of another till, or one that cannot be written.
  static std::unique_ptr<SaleQueue> Open(const QString &path, const QString &shopId, int tillId,
                                         QString *error);
  ~SaleQueue();

  // Stores sale at the end of the queue under its offline number (in *number), durably, and
  // in the same transaction removes the held sale it was recalled from (sale.heldSaleId) from
  // the file's 挂单. The empty text, or why not ("错误：…", a full disk named as such; a sale
  // paying from stored value is refused): then nothing was stored and the sale must stay on
  // the counter.
  QString Queue(const sales::Sale &sale, QString *number);
  // The number the next Queue at moment gives.
  QString NextNumber(const QDateTime &moment);
  // Sales not uploaded yet.
  qint64 Pending();
  // The oldest sale not uploaded yet; nothing when none is left. Throws store::DbError.
  std::optional<QueuedSale> First();
  // After the server stored it (or found it stored already) under storedNumber.
  QString MarkUploaded(qint64 serial, const QString &storedNumber);
  // Its upload failed: it stays first in the queue, with the reason kept.
  QString MarkFailed(qint64 serial, const QString &reason);

  // The SQLite connection of the file (held sales go through it as the shop's 挂单 does).
  store::Database &Db();
  QString Path() const;

 private:
  SaleQueue() = default;
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace offline
