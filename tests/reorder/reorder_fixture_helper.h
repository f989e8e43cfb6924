#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "purchasing/confirm_purchase.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/value_text.h"
#include "store/schema.h"
#include "weighed/weighed_goods.h"

namespace reorder_fixture {

struct Bought {
  QString barcode;
  QString name;
  QString price;
  QString quantity;
  QString category = QStringLiteral("饮料");
};

// A purchase from supplier at moment through the real confirmation; returns its number.
inline QString Buy(store::Database &db, const QString &supplier, const QList<Bought> &lines,
                   const QDateTime &moment) {
  purchasing::PurchaseDocument document;
  document.supplier = supplier;
  document.autoNumber = store::NextPurchaseNumber(db, moment);
  for (const Bought &b : lines) {
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::CategoryColumn] = b.category;
    line[purchasing::BarcodeColumn] = b.barcode;
    line[purchasing::NameColumn] = b.name;
    line[purchasing::UnitColumn] = QStringLiteral("瓶");
    line[purchasing::PriceColumn] = b.price;
    line[purchasing::RetailColumn] = QStringLiteral("9.5");
    line[purchasing::WholesaleColumn] = QStringLiteral("8");
    line[purchasing::QuantityColumn] = b.quantity;
    line[purchasing::LineTotalColumn] = store::ThousandthsText(
        store::ReadThousandths(b.price) * store::ReadThousandths(b.quantity) / 1000);
    document.lines.append(line);
  }
  QString stored;
  const QString failure = purchasing::StorePurchase(db, document, moment, &stored);
  if (!failure.isEmpty()) qFatal("purchase failed: %s", qPrintable(failure));
  return stored;
}

}  // namespace reorder_fixture

// A fresh shop with short ways to buy goods through the real purchase confirmation, to put
// sale lines on given days and to read a goods' stock back.
struct ReorderFixture {
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;

  explicit ReorderFixture(int year = 2026) {
    QString error;
    db = OpenFreshDatabase(dir.path(), year, &error);
    if (!db) qFatal("cannot open the test database: %s", qPrintable(error));
  }

  using Bought = reorder_fixture::Bought;

  // A purchase from supplier at moment; returns its number.
  QString Buy(const QString &supplier, const QList<Bought> &lines, const QDateTime &moment) {
    return reorder_fixture::Buy(*db, supplier, lines, moment);
  }

  // A sale line of quantity on day (its number dated that day), with a header.
  void Sell(const QString &barcode, const QString &name, const QString &quantity, const QDate &day,
            int serial) {
    const QString number = store::SaleNumber(QDateTime(day, QTime(10, 0)), serial);
    const int year = day.year();
    store::EnsureYearTables(*db, year);
    db->Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"总金额\", \"录入时间\") VALUES (?1, '1', ?2)")
                 .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))),
             {number, store::DateTimeText(QDateTime(day, QTime(10, 0)))});
    db->Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"条码\", \"商品名称\", \"单价\", \"数量\", "
                            "\"单项合计\") VALUES (?1, ?2, ?3, '1', ?4, ?4)")
                 .arg(store::Quoted(store::YearTableName(year, store::SaleLinesSuffix))),
             {number, barcode, name, quantity});
  }

  void MakeWeighed(const QString &barcode, int plu) {
    const QString problem = weighed::WriteWeighedGoods(
        *db, barcode, weighed::WeighedGoods{barcode, weighed::WeightUnit::Kilogram, plu});
    if (!problem.isEmpty()) qFatal("weighed goods: %s", qPrintable(problem));
  }

  // 数量, 进价, 综合进价, 小计 of the goods' stock record.
  QStringList Stock(const QString &barcode, const QString &name) {
    const store::Rows rows = db->Query(
        QStringLiteral("SELECT \"数量\", \"进价\", \"综合进价\", \"小计\" FROM \"库存表\" "
                       "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
        {barcode, name});
    return rows.value(0);
  }

  qint64 Count(const QString &table) { return db->RecordCount(table); }
};
