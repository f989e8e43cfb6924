/*
 * Keeps one till's offline sales in a SQLite file until they are uploaded. Open refuses a damaged
 * or foreign file before writing to it, then ensures its tables and hands out the queue. Queue
 * stores a sale as JSON text in the waiting state; First returns the oldest waiting one,
 * MarkUploaded takes it out of the waiting ones and MarkFailed leaves it in front. Uploaded rows
 * stay, because the next offline number is counted from the rows in the file. Writes go through
 * store::RunInTransaction, whose empty answer means success.
 */
#include "offline/sale_queue.h"

#include <QFileInfo>
#include <QUuid>

#include "held/held_records.h"
#include "offline/sale_json.h"
#include "payments/payment.h"
#include "store/clock.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace offline {

namespace {

const QString InfoTable = QStringLiteral("队列信息");
const QString SalesTable = QStringLiteral("离线销售");
// Rows in existing files carry these texts. With another waiting text here, Pending and First
// would pass over sales that still have to be uploaded.
const QString WaitingState = QStringLiteral("待上传");
const QString UploadedState = QStringLiteral("已上传");

QString Table(const QString &name) { return store::Quoted(name); }

// Takes the held sales table from the shop's own definition, so that its columns need not be
// repeated here. The reference points into AddedTables(), which must outlive its use.
const store::TableDef &HeldTableDef() {
  for (const store::TableDef &table : store::AddedTables()) {
    if (table.name == store::HeldSalesTable) return table;
  }
  throw store::DbError(QStringLiteral("挂单表的定义缺失"));
}

// The serial is the row's own key, AUTOINCREMENT so that a serial once given (and its sale
// uploaded and its row kept or not) is never given again: an offline number is unique for
// ever at this till.
QStringList TableStatements() {
  // Open runs these on an existing queue as well as on a new file, so each must tolerate that its
  // table, index or trigger is already there. The index on state and serial serves First, which
  // filters on the one and orders by the other.
  QStringList statements = {
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"店铺编号\" text, \"收银台编号\" text, "
                     "\"建立时间\" text, \"打开次数\" integer DEFAULT 0)")
          .arg(Table(InfoTable)),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"序号\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "\"唯一键\" text NOT NULL UNIQUE, \"离线单号\" text, \"售出时间\" text, "
                     "\"内容\" text, \"状态\" text, \"入库单号\" text, \"上传错误\" text, "
                     "\"上传时间\" text)")
          .arg(Table(SalesTable)),
      QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"状态\", \"序号\")")
          .arg(store::Quoted(QStringLiteral("索引_离线销售_状态")), Table(SalesTable)),
      store::CreateTableStatement(store::Database::Engine::Sqlite, HeldTableDef(), 0),
      QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"挂单号\")")
          .arg(store::Quoted(QStringLiteral("索引_挂单_挂单号")), Table(store::HeldSalesTable)),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"挂单号\" text PRIMARY KEY)")
          .arg(Table(HeldChangesTable)),
  };
  // Every change to a held sale notes its number, so that exactly those go to the server.
  const QString note = QStringLiteral("INSERT OR IGNORE INTO %1 (\"挂单号\") VALUES (%2.\"挂单号\")");
  // %4 takes one or two of the note statements above. Their OR IGNORE lets a held sale change many
  // times and still be noted once.
  const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 BEGIN %4; END");
  const QString held = Table(store::HeldSalesTable);
  const QString changes = Table(HeldChangesTable);
  statements.append(trigger.arg(store::Quoted(QStringLiteral("挂单_新增记录")),
                                QStringLiteral("INSERT"), held,
                                note.arg(changes, QStringLiteral("NEW"))));
  // An update may change the number itself: from A to B, both A and B are noted. When the number
  // stays the same, the second insert is ignored.
  statements.append(trigger.arg(store::Quoted(QStringLiteral("挂单_修改记录")),
                                QStringLiteral("UPDATE"), held,
                                note.arg(changes, QStringLiteral("OLD")) + QStringLiteral("; ") +
                                    note.arg(changes, QStringLiteral("NEW"))));
  // The row is gone afterwards, so its number has to be taken from OLD.
  statements.append(trigger.arg(store::Quoted(QStringLiteral("挂单_删除记录")),
                                QStringLiteral("DELETE"), held,
                                note.arg(changes, QStringLiteral("OLD"))));
  return statements;
}

// Call it inside a transaction, as Open does, so that a failure halfway leaves no partial set of
// tables.
void EnsureTables(store::Database &db) {
  for (const QString &statement : TableStatements()) db.Exec(statement);
}

// The absolute path, so that a message tells where the file lies even when path is relative.
QString FileName(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

// Why a queue file is refused, naming the file and saying that nothing in it was dropped.
QString Refusal(const QString &path, const QString &what) {
  return QStringLiteral("错误：离线队列文件“%1”%2。文件原样保留，其中的离线销售不会丢弃；"
                        "问题解决前本收银台不能离线收银。")
      .arg(FileName(path), what);
}

qint64 PendingIn(store::Database &db) {
  return db.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"状态\" = ?1").arg(Table(SalesTable)),
                   {WaitingState})
      .toLongLong();
}

// The pending sales of a queue that is not this till's, for the refusal.
QString PendingNote(store::Database &db) {
  // The refused file may lack the sales table, and counting in it would then fail and replace the
  // real reason for the refusal.
  if (!db.TableExists(SalesTable)) return {};
  const qint64 pending = PendingIn(db);
  if (pending == 0) return {};
  return QStringLiteral("（其中有%1单尚未上传）").arg(pending);
}

// "ok" alone, or what the check found.
QString DamageFound(store::Database &db) {
  // An empty return means no damage. A check that itself fails counts as damage, with the error as
  // the finding.
  try {
    QStringList found;
    for (const store::Row &row : db.Query(QStringLiteral("PRAGMA quick_check"))) {
      found.append(row.value(0));
    }
    if (found == QStringList{QStringLiteral("ok")}) return {};
    // Three findings at most, as they end up in a message on the screen.
    return found.mid(0, 3).join(QStringLiteral("；"));
  } catch (const store::DbError &e) {
    return e.message();
  }
}

// The offline numbers this file gave in moment's hour: the next one counts on from them.
// Uploaded sales stay in the file, so a number is never given twice while it lives.
qint64 GivenInHour(store::Database &db, const QDateTime &moment, int tillId) {
  // Counts the rows whose number begins with this hour's and till's prefix: with 3 of them, the
  // callers go on with 4. substr compares literally, where LIKE would treat % and _ as wildcards.
  const QString prefix = OfflineSalePrefix(moment, tillId);
  return db
      .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE substr(\"离线单号\", 1, ?1) = ?2")
                  .arg(Table(SalesTable)),
              {prefix.size(), prefix})
      .toLongLong();
}

}  // namespace

// Stored value shows in two places, the member's own flag and a payment of that way; either one is
// enough.
bool PaysStoredValue(const sales::Sale &sale) {
  if (sale.member && sale.member->payFromBalance) return true;
  for (const payments::Payment &payment : sale.payments) {
    if (payment.way == payments::StoredValueWay) return true;
  }
  return false;
}

struct SaleQueue::State {
  std::unique_ptr<store::Database> db;
  QString path;
  int tillId = 1;
};

// Nothing is written until the file has passed the damage, shop and till checks, so a refused
// queue of another shop or till stays as it was. error may be null.
std::unique_ptr<SaleQueue> SaleQueue::Open(const QString &path, const QString &shopId, int tillId,
                                           QString *error) {
  const auto refuse = [&](const QString &text) -> std::unique_ptr<SaleQueue> {
    if (error != nullptr) *error = text;
    return nullptr;
  };
  // Asked before opening, since opening creates a missing file. It also picks the message: only a
  // file that was there can hold sales worth reassuring about.
  const bool existed = QFileInfo::exists(path);
  QString reason;
  std::unique_ptr<store::Database> db = store::Database::Open(path, &reason, !existed);
  if (!db) {
    if (!existed) {
      return refuse(QStringLiteral("错误：离线队列文件“%1”无法建立：%2。问题解决前本收银台不能离线收银。")
                        .arg(FileName(path), reason));
    }
    return refuse(Refusal(path, QStringLiteral("无法打开（%1）").arg(reason)));
  }
  if (const QString damage = DamageFound(*db); !damage.isEmpty()) {
    return refuse(Refusal(path, QStringLiteral("已损坏（%1）").arg(damage)));
  }

  try {
    const QStringList tables = db->Tables();
    // Judged by the tables and not by existed: a file left empty by a creation that failed is set
    // up now. Tables and owner row go in together, so no queue is left without its shop and till.
    if (tables.isEmpty()) {
      const QString failure = store::RunInTransaction(*db, [&] {
        EnsureTables(*db);
        db->Exec(QStringLiteral("INSERT INTO %1 (\"店铺编号\", \"收银台编号\", \"建立时间\") "
                                "VALUES (?1, ?2, ?3)")
                     .arg(Table(InfoTable)),
                 {shopId, QString::number(tillId), store::DateTimeText(store::Now())});
      });
      if (!failure.isEmpty()) {
        return refuse(QStringLiteral("错误：离线队列文件“%1”无法建立：%2。问题解决前本收银台不能离线收银。")
                          .arg(FileName(path), failure));
      }
    } else {
      const store::Rows info = db->Query(
          QStringLiteral("SELECT \"店铺编号\", \"收银台编号\" FROM %1 ORDER BY rowid LIMIT 1")
              .arg(Table(InfoTable)));
      if (info.isEmpty()) {
        return refuse(Refusal(path, QStringLiteral("不是离线队列（是其他数据库文件）")));
      }
      // The shop comes first, because a till number has meaning only within its shop: till 2 of
      // another shop must not pass as this till 2.
      if (info[0][0] != shopId) {
        return refuse(Refusal(
            path, QStringLiteral("属于另一家店铺的数据库%1，不能上传到本店").arg(PendingNote(*db))));
      }
      if (info[0][1] != QString::number(tillId)) {
        // The first arg call fills %1 and %2 together, the second fills the remaining %3.
        return refuse(Refusal(path, QStringLiteral("属于%1号收银台%2，本机是%3号收银台")
                                        .arg(info[0][1], PendingNote(*db))
                                        .arg(tillId)));
      }
      // A write now proves the file takes one, before a sale counts on it. It changes a value:
      // SQLite writes nothing for a record rewritten as it was.
      const QString failure = store::RunInTransaction(*db, [&] {
        // Run after the identity checks, it adds to an older queue whatever table, index or
        // trigger it lacks.
        EnsureTables(*db);
        db->Exec(QStringLiteral("UPDATE %1 SET \"打开次数\" = coalesce(\"打开次数\", 0) + 1")
                     .arg(Table(InfoTable)));
      });
      if (!failure.isEmpty()) {
        return refuse(Refusal(path, QStringLiteral("无法写入（%1）").arg(failure)));
      }
    }
  } catch (const store::DbError &e) {
    return refuse(Refusal(path, QStringLiteral("无法读取（%1）").arg(e.message())));
  }

  // The constructor is private, out of reach of std::make_unique.
  std::unique_ptr<SaleQueue> queue(new SaleQueue);
  queue->m_state = std::make_unique<State>();
  queue->m_state->db = std::move(db);
  queue->m_state->path = path;
  queue->m_state->tillId = tillId;
  return queue;
}

// Defined here, where State is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
SaleQueue::~SaleQueue() = default;

QString SaleQueue::Queue(const sales::Sale &sale, QString *number) {
  // Both checks come before the transaction, so a refused sale uses up neither a serial nor a
  // number.
  if (const QString problem = sales::CheckSaleAmounts(sale); !problem.isEmpty()) return problem;
  if (PaysStoredValue(sale)) return StoredValueOffline;
  store::Database &db = *m_state->db;
  QString given;
  const QString failure = store::RunInTransaction(db, [&] {
    // The row goes in first, without number and content, to obtain its serial. The key is made
    // once here and stays with the sale, so that repeated uploads carry the same one.
    db.Exec(QStringLiteral("INSERT INTO %1 (\"唯一键\", \"售出时间\", \"状态\") VALUES (?1, ?2, ?3)")
                .arg(Table(SalesTable)),
            {QUuid::createUuid().toString(QUuid::WithoutBraces), store::DateTimeText(sale.time),
             WaitingState});
    const qint64 serial = db.LastInsertRowId();
    // The new row has no number yet and is not counted, hence the + 1: after 4 sales in this hour
    // the count is 4 and this one becomes the 5th. The hour is that of sale.time, not of the
    // clock.
    given = OfflineSaleNumber(sale.time, m_state->tillId, GivenInHour(db, sale.time, m_state->tillId) + 1);
    // A copy gets the number, so the JSON holds the offline number while the caller's sale is
    // unchanged, also on failure.
    sales::Sale queued = sale;
    queued.number = given;
    db.Exec(QStringLiteral("UPDATE %1 SET \"离线单号\" = ?1, \"内容\" = ?2 WHERE \"序号\" = ?3")
                .arg(Table(SalesTable)),
            {given, SaleJsonText(queued), serial});
    // In the same transaction, so the held sale disappears only if the checked-out one is stored.
    // The delete trigger notes its number for the server.
    if (!sale.heldSaleId.isEmpty()) held::RemoveHeldRecord(db, sale.heldSaleId);
  });
  if (!failure.isEmpty()) {
    return QStringLiteral("本单未能存入离线队列文件“%1”（%2），本单没有结账，仍在收银台上。")
        .arg(FileName(m_state->path), failure);
  }
  // Handed out only after the commit; on failure *number is left untouched.
  if (number != nullptr) *number = given;
  return {};
}

// Reserves nothing: a sale queued in the meantime takes this number. Queue counts again itself, by
// sale.time.
QString SaleQueue::NextNumber(const QDateTime &moment) {
  return OfflineSaleNumber(moment, m_state->tillId, GivenInHour(*m_state->db, moment, m_state->tillId) + 1);
}

qint64 SaleQueue::Pending() { return PendingIn(*m_state->db); }

// Oldest by serial, that is by the order of queueing and not by the time of sale. The row stays
// waiting, so repeated calls return the same sale until MarkUploaded.
std::optional<QueuedSale> SaleQueue::First() {
  const store::Rows rows = m_state->db->Query(
      QStringLiteral("SELECT \"序号\", \"唯一键\", \"离线单号\", \"内容\", \"上传错误\" FROM %1 "
                     "WHERE \"状态\" = ?1 ORDER BY \"序号\" LIMIT 1")
          .arg(Table(SalesTable)),
      {WaitingState});
  if (rows.isEmpty()) return std::nullopt;
  const store::Row &row = rows.first();
  const std::optional<sales::Sale> sale = ReadSaleJsonText(row[3]);
  // Throws instead of going on to the next sale, so an unreadable one holds up the queue visibly
  // and is not left behind unnoticed.
  if (!sale) {
    throw store::DbError(QStringLiteral("文件“%1”中离线单%2的内容无法读取，请联系维护人员")
                             .arg(FileName(m_state->path), row[2]));
  }
  QueuedSale queued;
  queued.serial = row[0].toLongLong();
  queued.key = row[1];
  queued.offlineNumber = row[2];
  queued.sale = *sale;
  queued.lastError = row[4];
  return queued;
}

// Changes the state and keeps the row, which GivenInHour still has to count. Returns the empty
// text, or why the file could not be written; the sale then still counts as waiting.
QString SaleQueue::MarkUploaded(qint64 serial, const QString &storedNumber) {
  store::Database &db = *m_state->db;
  const QString failure = store::RunInTransaction(db, [&] {
    db.Exec(QStringLiteral("UPDATE %1 SET \"状态\" = ?1, \"入库单号\" = ?2, \"上传时间\" = ?3, "
                           "\"上传错误\" = NULL WHERE \"序号\" = ?4")
                .arg(Table(SalesTable)),
            {UploadedState, storedNumber, store::DateTimeText(store::Now()), serial});
  });
  if (failure.isEmpty()) return {};
  return QStringLiteral("离线队列文件“%1”：%2").arg(FileName(m_state->path), failure);
}

// The state stays as it is, so First returns this sale again, now with reason in lastError. A
// later failure overwrites the reason, and MarkUploaded clears it.
QString SaleQueue::MarkFailed(qint64 serial, const QString &reason) {
  store::Database &db = *m_state->db;
  const QString failure = store::RunInTransaction(db, [&] {
    db.Exec(QStringLiteral("UPDATE %1 SET \"上传错误\" = ?1 WHERE \"序号\" = ?2").arg(Table(SalesTable)),
            {reason, serial});
  });
  if (failure.isEmpty()) return {};
  return QStringLiteral("离线队列文件“%1”：%2").arg(FileName(m_state->path), failure);
}

// The connection belongs to the queue and must not be used after the queue is gone. Held sales
// changed through it are noted by the triggers.
store::Database &SaleQueue::Db() { return *m_state->db; }

QString SaleQueue::Path() const { return m_state->path; }

}  // namespace offline
