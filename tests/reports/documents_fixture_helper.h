/*
 * Fills a temporary shop database with sales, purchases and price adjustments for the report
 * tests. The free functions work on any open database, and the fixture owns a database of its own
 * and forwards to them. The line helpers build full records from a few arguments and hand them to
 * InsertDocument, which writes by column position, so the order of the values must be that of the
 * table schema.
 */
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"

// Quick ways to put documents into a shop database, and a fresh database with the year
// tables of the given years.

// One record of a year table; missing trailing fields are left empty.
inline void InsertDocument(store::Database &db, int year, const QString &suffix,
                           const QStringList &values) {
  // The schema decides how many values are bound, so each column gets one and values beyond the
  // last column are ignored.
  const int columns = int(store::TableByName(suffix).columns.size());
  QStringList marks;
  QVariantList params;
  for (int i = 0; i < columns; ++i) {
    marks.append(QStringLiteral("?%1").arg(i + 1));
    // The default is an empty string that is not null, unlike a default QString.
    params.append(values.value(i, QStringLiteral("")));
  }
  db.Exec(QStringLiteral("INSERT INTO ") + store::Quoted(store::YearTableName(year, suffix)) +
              QStringLiteral(" VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
          params);
}

// A sale line: number, barcode, unit price, quantity (goods texts derived from barcode).
inline void InsertSaleLine(store::Database &db, int year, const QString &number,
                           const QString &barcode, const QString &price, const QString &quantity) {
  // Barcode 690 gives the texts 类690, 牌690, 品690 and so on, so a test can tell from a cell which
  // line and column it came from.
  InsertDocument(db, year, store::SaleLinesSuffix,
                 {number, "类" + barcode, "牌" + barcode, barcode, "品" + barcode, "个",
                  "规" + barcode, "主" + barcode, "参" + barcode, price, quantity, "", "假", "1"});
}

// A purchase line: auto number, barcode, purchase price, quantity, gift mark.
inline void InsertPurchaseLine(store::Database &db, int year, const QString &number,
                               const QString &barcode, const QString &cost,
                               const QString &quantity, const QString &gift = QStringLiteral("0")) {
  InsertDocument(db, year, store::PurchaseLinesSuffix,
                 {number, "货" + number, "类" + barcode, "牌" + barcode, barcode, "品" + barcode,
                  "个", "规" + barcode, "主" + barcode, "参" + barcode, cost, "9.9", "8.8", quantity,
                  "2019年1月1日", "", gift, "备注"});
}

class DocumentsFixture {
 public:
  explicit DocumentsFixture(std::initializer_list<int> years = {2019}) {
    QString error;
    db = OpenTestDatabase(dir.path(), &error);
    if (!db) qFatal("cannot open the test database: %s", qPrintable(error));
    bool first = true;
    for (int year : years) {
      // The first year goes through CreateTables and each further one through EnsureYearTables,
      // which adds to the database already set up.
      if (first) store::CreateTables(*db, year);
      else store::EnsureYearTables(*db, year);
      first = false;
    }
  }

  void Insert(int year, const QString &suffix, const QStringList &values) {
    InsertDocument(*db, year, suffix, values);
  }
  void SaleLine(int year, const QString &number, const QString &barcode, const QString &price,
                const QString &quantity) {
    InsertSaleLine(*db, year, number, barcode, price, quantity);
  }
  void PurchaseLine(int year, const QString &number, const QString &barcode, const QString &cost,
                    const QString &quantity, const QString &gift = QStringLiteral("0")) {
    InsertPurchaseLine(*db, year, number, barcode, cost, quantity, gift);
  }

  // Declared before db and therefore destroyed after it: the database is closed before its
  // directory is deleted.
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;
};
