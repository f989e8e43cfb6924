/*
 * Sets up a throwaway database and inserts single records into it with plain SQL. A
 * TemporaryDatabase comes first and must outlive the store::Database reference passed to the
 * functions. The year argument picks the table, and years other than 2019 need
 * store::EnsureYearTables before a record is added. A document and its lines are tied only by the
 * number the caller gives to both.
 */
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"

// Documents written straight into the year tables, as checkout and purchase confirmation
// leave them, for the chart tests. Only the columns the charts read are filled.
namespace chart_records {

// A fresh data1.mdb in a temporary run directory with the tables of 2019.
struct TemporaryDatabase {
  // Declared before db because members are destroyed in reverse order: the database closes before
  // its directory is removed.
  QTemporaryDir dir;
  QString error;
  std::unique_ptr<store::Database> db;

  TemporaryDatabase() {
    db = OpenTestDatabase(dir.path(), &error);
    // db can be null here, so a test checks it, and shows error, before adding records.
    if (db) store::CreateTables(*db, 2019);
  }
};

// The table name goes in through arg() because SQL parameters can stand only for values. enteredAt
// is not checked against year, so a test can put a 2018 time into the 2019 table.
inline void AddSale(store::Database &db, int year, const QString &number, const QString &amount,
                    const QString &enteredAt) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"总金额\", \"录入时间\") VALUES (?1, ?2, ?3)")
              .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))),
          {number, amount, enteredAt});
}

// Profit charts take the period from the digits of number: "2019030510" and a serial mean 5 March
// 2019, hour 10.
inline void AddSaleLine(store::Database &db, int year, const QString &number,
                        const QString &barcode, const QString &name, const QString &price,
                        const QString &quantity, const QString &category = QString(),
                        const QString &lineTotal = QString()) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"条码\", \"商品名称\", \"单价\", \"数量\", "
                         "\"商品类别\", \"单项合计\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
              .arg(store::Quoted(store::YearTableName(year, store::SaleLinesSuffix))),
          {number, barcode, name, price, quantity, category, lineTotal});
}

// One table serves all years. Repeated goods are kept: with purchase prices 1 and 1.5, two sold at
// 2 earn 2 + 1 = 3.
inline void AddStock(store::Database &db, const QString &barcode, const QString &name,
                     const QString &purchasePrice) {
  db.Exec(QStringLiteral(
              "INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"进价\") VALUES (?1, ?2, ?3)"),
          {barcode, name, purchasePrice});
}

inline void AddPurchase(store::Database &db, int year, const QString &number,
                        const QString &supplier, const QString &amount,
                        const QString &enteredAt) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"供货商\", \"总金额\", \"录入时间\") "
                         "VALUES (?1, ?2, ?3, ?4)")
              .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
          {number, supplier, amount, enteredAt});
}

// Lines carry their document's number in the same column name as the purchase itself, unlike sale
// lines. gift is text, 假 (false) by default.
inline void AddPurchaseLine(store::Database &db, int year, const QString &number,
                            const QString &category, const QString &subtotal,
                            const QString &gift = QStringLiteral("假")) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"商品类别\", \"小计\", \"赠品\") "
                         "VALUES (?1, ?2, ?3, ?4)")
              .arg(store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
          {number, category, subtotal, gift});
}

}  // namespace chart_records
