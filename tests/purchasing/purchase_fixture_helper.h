/*
 * Gives a test its own database with the shop's tables already created, and fills it through plain
 * SQL inserts, so stock and catalogue rows can be set up without the purchasing code. Line only
 * builds a purchase line in memory and stores nothing.
 */
#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "purchasing/purchase_columns.h"
#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

// A fresh shop database in a temporary directory, with short ways to put goods in it.
struct PurchaseFixture {
  // Declared before db so that it is destroyed after it: the database closes before its directory
  // is removed.
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;

  explicit PurchaseFixture(int year = 2026) {
    QString error;
    db = OpenTestDatabase(dir.path(), &error);
    // qFatal ends the program, so no test goes on with a null db.
    if (!db) qFatal("cannot open the test database: %s", qPrintable(error));
    store::CreateTables(*db, year);
  }

  void AddStock(const QString &barcode, const QString &name, const QString &price,
                const QString &retail, const QString &wholesale, const QString &quantity,
                const QString &category = {}) {
    // Values bind by position: category is the last parameter but fills ?1. The columns with fixed
    // values are the same for all goods added here.
    db->Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"代码\",\"商品名称\",\"单位\","
                            "\"主要参数\",\"参数\",\"进价\",\"售价\",\"批发价\",\"数量\",\"自拆分\") "
                            "VALUES (?1,?2,'K1',?3,'瓶','主参','参',?4,?5,?6,?7,'假')"),
             {category, barcode, name, price, retail, wholesale, quantity});
  }

  void AddCatalogue(const QString &barcode, const QString &name, const QString &category = {},
                    const QString &brand = {}, const QString &unit = {}, const QString &packing = {}) {
    db->Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\",\"品牌商标\",\"商品条码\",\"商品名称\","
                            "\"单位\",\"规格型号\",\"生产厂家\") VALUES (?1,?2,?3,?4,?5,?6,'某厂')"),
             {category, brand, barcode, name, unit, packing});
  }

  // A purchase line of the list: the given columns, the others empty.
  static purchasing::PurchaseLine Line(const QString &barcode, const QString &name,
                                       const QString &price, const QString &quantity,
                                       const QString &retail = QStringLiteral("9"),
                                       const QString &kind = {}) {
    // Sized to all columns first, so that each column index below is valid.
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::BarcodeColumn] = barcode;
    line[purchasing::NameColumn] = name;
    line[purchasing::PriceColumn] = price;
    line[purchasing::RetailColumn] = retail;
    line[purchasing::QuantityColumn] = quantity;
    // 13 significant digits hide binary rounding: 0.1 × 3 is written as 0.3. Text that is no
    // number counts as 0.
    line[purchasing::LineTotalColumn] =
        QString::number(price.toDouble() * quantity.toDouble(), 'g', 13);
    line[purchasing::KindColumn] = kind;
    return line;
  }
};
