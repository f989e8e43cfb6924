/*
 * Keeps held sales as rows of one table, each with a few plain columns for listing and the whole
 * sale as text in the content column. A sale is inserted as held, marked as on the grid when
 * taken, and set back to held when stored again under its id. Storing, taking and dropping run in
 * a transaction and return an error text, empty on success; the plain reads and the raw record
 * functions have no such wrapper. The raw functions carry rows cell by cell, without parsing them.
 */
#include "held/held_records.h"

#include <QUuid>

#include "store/schema.h"
#include "store/value_text.h"

namespace held {

namespace {

QString Table() { return store::Quoted(store::HeldSalesTable); }

// The order is shared by the selects, ReadRow's indexes and the numbered insert values; a column
// added or moved here must be changed in all of them. The total, for instance, is row[7] and ?8.
const QString Columns = QStringLiteral(
    "\"挂单号\", \"收银台编号\", \"收银台\", \"挂单时间\", \"操作员\", \"会员卡号\", \"行数\", "
    "\"总金额\", \"状态\", \"取单时间\", \"内容\"");

HeldSale ReadRow(const store::Row &row) {
  HeldSale sale;
  sale.id = row[0];
  sale.tillId = row[1].toInt();
  sale.till = row[2];
  sale.heldAt = store::ReadDateTime(row[3]);
  sale.operatorName = row[4];
  sale.memberCard = row[5];
  sale.totalAmount = row[7];
  sale.onGrid = row[8] == OnGridState;
  if (!row[9].isEmpty()) sale.recalledAt = store::ReadDateTime(row[9]);
  sale.contentRead = ReadContentText(row[10], &sale);
  // A record whose lines cannot be read still says how many it had.
  if (!sale.contentRead) sale.lines = QList<sales::SaleLineState>(row[6].toInt());
  // Callers must look at contentRead before using the lines: when it is false they are blank
  // placeholders that only give the right count.
  return sale;
}

QString NewNumber() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Writes a record as held with no recall time, whatever state the given sale carries. The id is
// passed apart, so a sale can be stored under a new number.
void Insert(store::Database &db, const HeldSale &sale, const QString &id) {
  db.Exec(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
          .arg(Table(), Columns),
      {id, QString::number(sale.tillId), sale.till, store::DateTimeText(sale.heldAt),
       sale.operatorName, sale.memberCard, QString::number(sale.lines.size()), sale.totalAmount,
       HeldState, QString(), ContentText(sale)});
}

bool Exists(store::Database &db, const QString &id) {
  return !db.Query(QStringLiteral("SELECT rowid FROM %1 WHERE \"挂单号\" = ?1").arg(Table()), {id})
              .isEmpty();
}

}  // namespace

QList<HeldSale> HeldSalesOfTill(store::Database &db, int tillId) {
  QList<HeldSale> sales;
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE \"收银台编号\" = ?1 ORDER BY rowid")
                    .arg(Columns, Table()),
                {QString::number(tillId)})) {
    sales.append(ReadRow(row));
  }
  return sales;
}

std::optional<HeldSale> ReadHeldSale(store::Database &db, const QString &id) {
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE \"挂单号\" = ?1 ORDER BY rowid")
                   .arg(Columns, Table()),
               {id});
  if (rows.isEmpty()) return std::nullopt;
  return ReadRow(rows.first());
}

QString StoreHeldSale(store::Database &db, const HeldSale &sale, QString *id) {
  QString stored;
  const QString failure = store::RunInTransaction(db, [&] {
    // Set inside the body, so a run of it starts from the sale's own id and not from a number made
    // earlier.
    stored = sale.id;
    if (!stored.isEmpty() && Exists(db, stored)) {
      // The till and the time first held are not among the updated columns, and the row keeps its
      // place in the rowid order of the list. The recall time is emptied along with the return to
      // the held state.
      db.Exec(QStringLiteral("UPDATE %1 SET \"操作员\" = ?1, \"会员卡号\" = ?2, \"行数\" = ?3, "
                             "\"总金额\" = ?4, \"状态\" = ?5, \"取单时间\" = ?6, \"内容\" = ?7 "
                             "WHERE \"挂单号\" = ?8")
                  .arg(Table()),
              {sale.operatorName, sale.memberCard, QString::number(sale.lines.size()),
               sale.totalAmount, HeldState, QString(), ContentText(sale), stored});
      return;
    }
    if (stored.isEmpty()) stored = NewNumber();
    // Also reached by a sale whose id no longer has a record: it is inserted again under that same
    // id.
    Insert(db, sale, stored);
  });
  // The caller's id is written only on success; a failed store leaves it untouched.
  if (failure.isEmpty() && id != nullptr) *id = stored;
  return failure;
}

// Splits a held sale in one transaction: the existing record keeps the lines going to the grid,
// and those left behind get a record of their own. With five lines held and two out of stock, the
// old id ends with three lines on the grid and a new id holds two. If either write fails, neither
// should remain.
QString TakeHeldSale(store::Database &db, const HeldSale &held,
                     const QList<sales::SaleLineState> &back,
                     const QList<sales::SaleLineState> &left, const QDateTime &moment,
                     QString *leftId) {
  QString leftNumber;
  HeldSale taken = held;
  taken.lines = back;
  const QString failure = store::RunInTransaction(db, [&] {
    leftNumber.clear();
    // The record may have been dropped since it was read. Throwing ends the transaction and brings
    // this text back as the failure.
    if (!Exists(db, held.id)) throw store::DbError(HeldSaleGone);
    db.Exec(QStringLiteral("UPDATE %1 SET \"行数\" = ?1, \"状态\" = ?2, \"取单时间\" = ?3, "
                           "\"内容\" = ?4 WHERE \"挂单号\" = ?5")
                .arg(Table()),
            {QString::number(back.size()), OnGridState, store::DateTimeText(moment),
             ContentText(taken), held.id});
    if (left.isEmpty()) return;
    // Starts as a copy, so the lines left behind keep the till, the member, the operator and the
    // time first held.
    HeldSale rest = held;
    rest.lines = left;
    // Its total is not known without prices for its goods.
    rest.totalAmount.clear();
    rest.saleDiscount.reset();
    leftNumber = NewNumber();
    Insert(db, rest, leftNumber);
  });
  // An empty id tells the caller that no lines were left behind.
  if (failure.isEmpty() && leftId != nullptr) *leftId = leftNumber;
  return failure;
}

// Opens no transaction itself, so it can be one step of a larger one.
void RemoveHeldRecord(store::Database &db, const QString &id) {
  db.Exec(QStringLiteral("DELETE FROM %1 WHERE \"挂单号\" = ?1").arg(Table()), {id});
}

store::Rows HeldRecordsOfTill(store::Database &db, int tillId) {
  return db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE \"收银台编号\" = ?1 ORDER BY rowid")
                      .arg(Columns, Table()),
                  {QString::number(tillId)});
}

std::optional<store::Row> HeldRecord(store::Database &db, const QString &id) {
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE \"挂单号\" = ?1 ORDER BY rowid")
                   .arg(Columns, Table()),
               {id});
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

// Puts back a row as HeldRecord gives it: eleven cells in the order of Columns, the id first. The
// cells are written as they are, so content that can't be read is kept too.
void PutHeldRecord(store::Database &db, const store::Row &row) {
  QVariantList values;
  for (const QString &cell : row) values.append(cell);
  if (Exists(db, row.value(0))) {
    // The id is bound a second time as ?12 for the WHERE; the first eleven values fill the
    // columns.
    values.append(row.value(0));
    db.Exec(QStringLiteral("UPDATE %1 SET (%2) = (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) "
                           "WHERE \"挂单号\" = ?12")
                .arg(Table(), Columns),
            values);
    return;
  }
  db.Exec(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
          .arg(Table(), Columns),
      values);
}

QString DropHeldSale(store::Database &db, const QString &id) {
  return store::RunInTransaction(db, [&] { RemoveHeldRecord(db, id); });
}

}  // namespace held
