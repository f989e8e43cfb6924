/*
 * Moves what a till did while offline onto the server, and copies the till's held sales back the
 * other way. UploadSale handles one queued sale in a single server transaction: it looks for the
 * sale's key, fits the sale to the members and stock found now, writes it, then records the key
 * and the flags. While notes of changed held sales remain, UploadHeldChanges has to succeed before
 * CopyHeldSales, which refuses to overwrite them. Failures come back as text, in the outcome or as
 * the return value.
 */
#include "offline/sale_upload.h"

#include <QSet>

#include "held/held_records.h"
#include "members/member_lookup.h"
#include "store/clock.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace offline {

namespace {

// The stock record a sold line takes its quantity out of (sales::TakeOutOfStock's).
std::optional<QString> StockQuantity(store::Database &db, const sales::SoldLine &line) {
  const store::Rows stock = db.Query(
      QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 "
                     "ORDER BY rowid LIMIT 1"),
      {line.barcode, line.name});
  if (stock.isEmpty()) return std::nullopt;
  return stock[0][0];
}

// The separator keeps pairs apart that would otherwise run together: barcode 12 with name 3A and
// barcode 123 with name A would both give 123A.
QString GoodsKey(const sales::SoldLine &line) { return line.barcode + QChar(0x1f) + line.name; }

// The sale as it can be stored now, with what the owner must hear of the changes.
sales::Sale AsStoredNow(store::Database &db, const sales::Sale &sale, QStringList *flags) {
  sales::Sale stored = sale;
  if (stored.member) {
    const std::optional<members::Member> member = members::MemberByCard(db, stored.member->card);
    if (!member || !member->Valid()) {
      flags->append(QStringLiteral("会员卡%1%2：本单按普通销售入账，未记积分和消费。")
                        .arg(stored.member->card,
                             member ? QStringLiteral("已停用") : QStringLiteral("已不存在")));
      // Only the copy loses its member, the queued sale keeps it; WriteSale then gets an ordinary
      // sale.
      stored.member.reset();
    }
  }
  QSet<QString> told;
  for (const sales::SoldLine &line : stored.lines) {
    // Goods missing from stock are flagged once, however many lines sell them; the lines
    // themselves stay in the sale.
    if (told.contains(GoodsKey(line)) || StockQuantity(db, line)) continue;
    told.insert(GoodsKey(line));
    flags->append(QStringLiteral("商品“%1”（条码%2）已不在库存中：按售出入账，未减库存。")
                      .arg(line.name, line.barcode));
  }
  return stored;
}

// Has to run after WriteSale and in the same transaction, to read the quantities as they stand
// with this sale stored. Goods without a stock record are passed over, a quantity of exactly zero
// is not reported, and goods on several lines are named once.
QStringList BelowZero(store::Database &db, const sales::Sale &sale) {
  QStringList names;
  QSet<QString> seen;
  for (const sales::SoldLine &line : sale.lines) {
    if (seen.contains(GoodsKey(line))) continue;
    seen.insert(GoodsKey(line));
    const std::optional<QString> quantity = StockQuantity(db, line);
    if (quantity && store::ReadThousandths(*quantity) < 0) names.append(line.name);
  }
  return names;
}

// UploadSale looks for this key before it stores anything. The record must be written in the
// transaction that stores the sale: a cut between the two would otherwise leave a sale without its
// key, and the next upload would store it again.
void RecordKey(store::Database &db, const QueuedSale &queued, const QString &storedNumber,
               const QStringList &flags) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"唯一键\", \"单号\", \"离线单号\", \"收银台编号\", "
                         "\"售出时间\", \"上传时间\", \"备注\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
              .arg(store::Quoted(store::OfflineUploadsTable)),
          {queued.key, storedNumber, queued.offlineNumber, QString::number(queued.sale.tillId),
           store::DateTimeText(queued.sale.time), store::DateTimeText(store::Now()),
           flags.join(QStringLiteral("；"))});
}

// The reasons given back are bare: the caller says what failed around them.
QString HeldChangesFailure(const QString &reason) {
  return QStringLiteral("%1；离线期间改动的挂单仍留在本机").arg(reason);
}

}  // namespace

UploadOutcome UploadSale(store::Database &server, const QueuedSale &queued) {
  const sales::Sale &sale = queued.sale;
  UploadOutcome outcome;
  if (PaysStoredValue(sale)) {
    // Queue refuses such a sale; one that is here all the same is not paid now either.
    outcome.error = StoredValueOffline;
    return outcome;
  }
  if (const QString problem = sales::CheckSaleAmounts(sale); !problem.isEmpty()) {
    outcome.error = problem;
    return outcome;
  }
  const QString failure = store::RunInTransaction(server, [&] {
    // Each run of this body begins from nothing, so flags or a number from an earlier attempt
    // cannot mix in.
    outcome = UploadOutcome{};
    const QString known = server.Scalar(
        QStringLiteral("SELECT \"单号\" FROM %1 WHERE \"唯一键\" = ?1 ORDER BY rowid LIMIT 1")
            .arg(store::Quoted(store::OfflineUploadsTable)),
        {queued.key});
    if (!known.isEmpty()) {
      // The number from the earlier upload is handed back and nothing is written; flags and
      // belowZero stay empty, as they are not worked out again.
      outcome.alreadyStored = true;
      outcome.storedNumber = known;
      return;
    }
    // The order matters: the flags must be complete before they are recorded, and the key record
    // needs the number WriteSale gives.
    const sales::Sale stored = AsStoredNow(server, sale, &outcome.flags);
    outcome.storedNumber = sales::WriteSale(server, stored);
    RecordKey(server, queued, outcome.storedNumber, outcome.flags);
    for (const QString &flag : std::as_const(outcome.flags)) {
      // One record per flag, under the operator who made the sale but at the time of the upload.
      // The document is the server's number; the offline number stands in the details.
      operators::RecordAction(server, {store::Now(), sale.operatorName, QString(), UploadFlagAction,
                                       outcome.storedNumber,
                                       QStringLiteral("离线单%1：%2").arg(queued.offlineNumber, flag)});
    }
    outcome.belowZero = BelowZero(server, stored);
  });
  if (!failure.isEmpty()) {
    // What the body filled in before it failed, such as a stored number, must not reach the caller
    // beside an error.
    outcome = UploadOutcome{};
    outcome.error = failure;
  }
  return outcome;
}

// Two databases are involved, so this takes two transactions: the server is written first and the
// local notes are cleared only after that succeeded. A failure in between leaves the notes for the
// next run.
QString UploadHeldChanges(SaleQueue &queue, store::Database &server, int tillId) {
  store::Database &local = queue.Db();
  // Each noted number with its local record as it stands now; no record means the held sale was
  // removed here.
  QList<std::pair<QString, std::optional<store::Row>>> changes;
  try {
    for (const store::Row &note :
         local.Query(QStringLiteral("SELECT \"挂单号\" FROM %1 ORDER BY rowid")
                         .arg(store::Quoted(HeldChangesTable)))) {
      changes.append({note.value(0), held::HeldRecord(local, note.value(0))});
    }
  } catch (const store::DbError &e) {
    return HeldChangesFailure(e.message());
  }
  if (changes.isEmpty()) return {};

  const QString tillText = QString::number(tillId);
  const QString failure = store::RunInTransaction(server, [&] {
    for (const auto &[id, row] : changes) {
      // Only this till's own records: a held sale belongs to the till that held it.
      if (row) {
        if (row->value(1) == tillText) held::PutHeldRecord(server, *row);
        continue;
      }
      // A record already gone from the server, or held by another till, is left as it is and is no
      // error.
      const std::optional<store::Row> there = held::HeldRecord(server, id);
      if (there && there->value(1) == tillText) held::RemoveHeldRecord(server, id);
    }
  });
  if (!failure.isEmpty()) return HeldChangesFailure(failure);

  // Put again after a cut here, the same records land the same way: no harm is done.
  const QString cleared = store::RunInTransaction(local, [&] {
    for (const auto &change : changes) {
      // Deletes by number instead of emptying the table, so a note made since for another held
      // sale waits for the next upload.
      local.Exec(QStringLiteral("DELETE FROM %1 WHERE \"挂单号\" = ?1").arg(store::Quoted(HeldChangesTable)),
                 {change.first});
    }
  });
  if (!cleared.isEmpty()) return HeldChangesFailure(cleared);
  return {};
}

QString CopyHeldSales(store::Database &server, SaleQueue &queue, int tillId) {
  store::Database &local = queue.Db();
  store::Rows rows;
  try {
    // The query gives 1 as soon as a single note exists, and an empty text only when there is
    // none.
    if (!local.Scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(store::Quoted(HeldChangesTable)))
             .isEmpty()) {
      return QStringLiteral("本收银台离线期间改动的挂单尚未上传，不能用服务器上的挂单替换它们");
    }
    // Read before the local transaction begins, so a server that cannot be reached leaves the
    // local copy untouched.
    rows = held::HeldRecordsOfTill(server, tillId);
  } catch (const store::DbError &e) {
    return e.message();
  }
  const QString failure = store::RunInTransaction(local, [&] {
    // Emptied first so that held sales no longer on the server disappear here too; with no rows
    // from the server the table ends up empty.
    local.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(store::HeldSalesTable)));
    for (const store::Row &row : rows) held::PutHeldRecord(local, row);
    // The copy is no change made here: the notes its writes left are not to go back.
    local.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(HeldChangesTable)));
  });
  return failure;
}

}  // namespace offline
