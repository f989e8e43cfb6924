#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "charts/bar_chart.h"
#include "charts/pie_chart.h"
#include "fresh_database_helper.h"
#include "memo/memo_board.h"
#include "memo/memo_records.h"
#include "pricing/adjust_price.h"
#include "purchasing/confirm_purchase.h"
#include "reports/category_goods.h"
#include "reports/document_listing.h"
#include "reports/periodic_report.h"
#include "reports/purchase_history.h"
#include "payments/payment.h"
#include "sales/checkout.h"
#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "store/copy_text.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/shop_copy.h"

using namespace store;

// Moving a SQLite shop onto a server: the copy holds the same records in the same order,
// every page reads the same texts from it, and a copy that cannot be made leaves the server
// as it was.
namespace {

// Texts that break a careless COPY stream or a quoted statement.
const QStringList NastyTexts = {
    QStringLiteral("它's \"引号\""), QStringLiteral("反\\斜杠"), QStringLiteral("\\N"),
    QStringLiteral("\\\\N"), QStringLiteral("制\t表"), QStringLiteral("换\n行"),
    QStringLiteral("回\r车"), QStringLiteral("尾\\"), QStringLiteral("  前后空格  "),
    QStringLiteral("a\tb\nc\rd\\e\\tf"), QString(""), QStringLiteral("矿泉水550ml")};

const QStringList Categories = {QStringLiteral("饮料"), QStringLiteral("零\t食"),
                                QStringLiteral("日用\\品")};

purchasing::PurchaseLine Line(const QString &category, const QString &barcode,
                              const QString &name, const QString &price,
                              const QString &quantity, bool gift = false) {
  purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
  line[purchasing::CategoryColumn] = category;
  line[purchasing::BrandColumn] = QStringLiteral("牌'子\"");
  line[purchasing::BarcodeColumn] = barcode;
  line[purchasing::NameColumn] = name;
  line[purchasing::UnitColumn] = QStringLiteral("个");
  line[purchasing::PriceColumn] = price;
  line[purchasing::RetailColumn] = QString::number(price.toDouble() * 1.5);
  line[purchasing::WholesaleColumn] = QString::number(price.toDouble() * 1.2);
  line[purchasing::QuantityColumn] = quantity;
  line[purchasing::LineTotalColumn] = QString::number(price.toDouble() * quantity.toDouble());
  if (gift) line[purchasing::KindColumn] = purchasing::GiftText;
  return line;
}

QString Barcode(int i) { return QStringLiteral("69010000%1").arg(i, 5, 10, QLatin1Char('0')); }

// A small shop of every kind of record, written by the program's own routines over two
// years, plus a barcode library, a split pair and a table of another program.
void FillShop(Database &db) {
  CreateTables(db, 2025);
  EnsureYearTables(db, 2026);
  for (int year : {2025, 2026}) {
    for (int p = 0; p < 3; ++p) {
      purchasing::PurchaseDocument document;
      document.supplier = p == 1 ? QStringLiteral("供货'商\\乙") : QStringLiteral("供货商甲");
      document.manualNumber = QStringLiteral("M%1-%2").arg(year).arg(p);
      for (int g = 0; g < 6; ++g) {
        const int goods = p * 4 + g;
        document.lines.append(Line(Categories[goods % 3], Barcode(goods),
                                   NastyTexts[goods % NastyTexts.size()] + QString::number(goods),
                                   QString::number(1.25 + goods), QString::number(10 + g),
                                   g == 5));
      }
      const QDateTime moment(QDate(year, 3 + p, 5 + p), QTime(9 + p, 15));
      const QString failed = purchasing::StorePurchase(db, document, moment);
      if (!failed.isEmpty()) qFatal("purchase: %s", qPrintable(failed));
    }
    for (int s = 0; s < 8; ++s) {
      sales::Sale sale;
      sale.time = QDateTime(QDate(year, 3 + s % 4, 10 + s), QTime(8 + s, 30));
      sale.number = SaleNumber(sale.time, s);
      for (int g = 0; g < 1 + s % 3; ++g) {
        const int goods = (s + g * 5) % 14;
        const Row stock = db.Query(QStringLiteral("SELECT \"商品名称\", \"售价\" FROM \"库存表\" "
                                                  "WHERE \"条码\" = ?1 ORDER BY rowid"),
                                   {Barcode(goods)})
                              .value(0);
        sale.lines.append({Barcode(goods), stock.value(0), QStringLiteral("个"), QString(),
                           stock.value(1), QStringLiteral("2"),
                           QString::number(stock.value(1).toDouble() * 2)});
      }
      sale.totalQuantity = QString::number(sale.lines.size() * 2);
      double total = 0;
      for (const sales::SoldLine &line : sale.lines) total += line.subtotal.toDouble();
      sale.totalAmount = QString::number(total);
      // Every other sale taken at the payment window: its year's 收款 table is the program's.
      if (s % 2 == 0) {
        const qint64 cents = payments::Cents(sale.totalAmount);
        sale.payments = {{payments::CashWay, cents, cents, 0}};
      }
      const QString failed = sales::StoreSale(db, sale);
      if (!failed.isEmpty()) qFatal("sale: %s", qPrintable(failed));
    }
    pricing::AdjustRequest request{Barcode(year - 2024), QString(), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("2.5"),
                                   QStringLiteral("3.5"), 1};
    request.name = db.Scalar(QStringLiteral("SELECT \"商品名称\" FROM \"库存表\" WHERE \"条码\" = ?1"),
                             {request.barcode});
    const QString adjusted = pricing::AdjustPrice(db, request, QDateTime(QDate(year, 6, 1), QTime(12, 0)));
    if (!adjusted.isEmpty()) qFatal("adjustment: %s", qPrintable(adjusted));
    memo::CreateMemo(db, QStringLiteral("1"), QDate(year, 2, 2), QStringLiteral("进货'清单\\\n明天\t到"));
  }
  // A split pair: the box opens into pieces sold on their own.
  db.Exec(QStringLiteral("UPDATE \"商品基本信息\" SET \"拆分数量\" = '12', \"条码\" = ?1, "
                         "\"拆分名称\" = ?2 WHERE \"商品条码\" = ?3"),
          {Barcode(1), NastyTexts[1] + QStringLiteral("1"), Barcode(0)});
  db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"自拆分\" = '1' WHERE \"条码\" = ?1"), {Barcode(1)});
  db.Exec(QStringLiteral("INSERT INTO \"供货商信息\" (\"名称\", \"地址\") VALUES (?1, NULL)"),
          {QStringLiteral("空地址\\供货商")});
  EnsureBarcodeLibraryTable(db);
  for (int i = 0; i < 40; ++i) {
    db.Exec(QStringLiteral("INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\", \"单位\", \"规格\", "
                           "\"厂家\") VALUES (?1, ?2, ?3, ?4, ?5)"),
            {Barcode(100 + i), NastyTexts[i % NastyTexts.size()], QStringLiteral("瓶"),
             QStringLiteral("500ml"), i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("厂"))});
  }
  // A record taken out leaves a gap in the table order that the copy keeps.
  db.Exec(QStringLiteral("DELETE FROM \"商品基本信息2\" WHERE \"条码\" = ?1"), {Barcode(105)});
  db.ExecScript(QStringLiteral("CREATE TABLE \"自建表\" (\"名\" text, \"值\" integer)"));
  for (int i = 0; i < NastyTexts.size(); ++i) {
    db.Exec(QStringLiteral("INSERT INTO \"自建表\" VALUES (?1, ?2)"), {NastyTexts[i], i});
  }
  db.Exec(QStringLiteral("INSERT INTO \"自建表\" VALUES (NULL, NULL)"));
}

// Every record of table in table order, with its place and NULL told from the empty text.
QStringList Records(Database &db, const QString &table) {
  const QStringList columns = db.Columns(table);
  QStringList cells;
  for (const QString &column : columns) {
    cells.append(QStringLiteral("coalesce(CAST(%1 AS TEXT), '<NULL>')").arg(Quoted(column)));
  }
  // The library's order on a server is its 序号, as the program makes the table.
  const bool library = table == BarcodeLibraryTable && db.Kind() == Database::Engine::Postgres;
  const QString order = library ? Quoted(columns.first()) : QStringLiteral("rowid");
  QStringList records;
  for (const Row &row : db.Query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                     .arg(order, cells.join(QLatin1Char(',')), Quoted(table)))) {
    records.append(row.join(QStringLiteral("|")));
  }
  return records;
}

QStringList Texts(const reports::DocumentListing &listing) {
  QStringList texts{listing.name, listing.widthKey};
  for (const auto &[title, width] : listing.columns) texts.append(title + QString::number(width));
  for (const Row &row : listing.rows) texts.append(row.join(QLatin1Char('|')));
  return texts;
}

// What every report, listing, chart and list of the pages shows for the shop.
QStringList PageTexts(Database &db) {
  QStringList texts;
  const QList<QDate> dates = {QDate(2025, 3, 5), QDate(2025, 3, 10), QDate(2025, 4, 11),
                              QDate(2026, 5, 7), QDate(2026, 6, 13), QDate(2026, 6, 1),
                              QDate(2024, 1, 1)};
  for (const QDate &date : dates) {
    for (int type : {reports::SalesDailyReport, reports::SalesMonthlyReport,
                     reports::PurchaseDailyReport, reports::PurchaseMonthlyReport}) {
      const reports::PeriodicReport report = reports::MakeReport(db, type, date);
      texts << report.widthKey << reports::ReportTotalText(report.total);
      for (const Row &row : report.rows) texts.append(row.join(QLatin1Char('|')));
    }
    for (auto kind : {reports::DocumentKind::Sales, reports::DocumentKind::Purchases,
                      reports::DocumentKind::Adjustments}) {
      for (auto span : {reports::DocumentSpan::Year, reports::DocumentSpan::Month,
                        reports::DocumentSpan::Day}) {
        const reports::DocumentListing listing = reports::ListDocuments(db, kind, span, date);
        texts += Texts(listing);
        if (!reports::HasDocumentLines(listing.name)) continue;
        for (const Row &row : listing.rows) {
          texts += Texts(reports::ListDocumentLines(db, listing.name, row.value(0)));
        }
      }
    }
    for (auto span : {charts::TimeSpan::Year, charts::TimeSpan::Month, charts::TimeSpan::Day}) {
      const charts::BarChartDrawing bars =
          charts::ComputeBarChart(db, {span, date, true, true, true}, 100);
      texts << bars.title << bars.itemLabels.join(QLatin1Char(','))
            << QString::number(bars.valueMaximum) << QString::number(bars.countMaximum);
      for (const charts::BarSeriesDrawing &series : bars.series) {
        texts << series.name + QLatin1Char(':') + series.valueTexts.join(QLatin1Char(','));
      }
      for (auto type : {charts::PieChartType::SupplierPurchases, charts::PieChartType::CategorySales,
                        charts::PieChartType::CategoryPurchases}) {
        texts << charts::PieChartTitle(type, span, date);
        for (const charts::PieGroup &group : charts::CollectPieGroups(db, type, span, date)) {
          texts << group.name + QLatin1Char('=') + QString::number(group.amount, 'f', 2);
        }
      }
    }
  }
  for (const QString &category : Categories) {
    for (bool hideEmpty : {false, true}) {
      for (const QStringList &line : reports::CategoryGoods(db, category, hideEmpty)) {
        texts << line.join(QLatin1Char('|'));
      }
    }
  }
  for (int goods = 0; goods < 14; ++goods) {
    for (int year : {2025, 2026}) {
      for (const QStringList &line : reports::PurchaseHistory(db, Barcode(goods), year)) {
        texts << line.join(QLatin1Char('|'));
      }
    }
  }
  for (const memo::Memo &m : memo::LoadMemoList(db)) texts << m.kind + m.date + m.content;
  BarcodeLibrary library;
  library.BeginLoad();
  texts << library.Load(&db) << QString::number(library.Total());
  for (int i = 0; i < 40; ++i) {
    const std::optional<LibraryRecord> record = library.Find(Barcode(100 + i));
    texts << (record ? record->name + record->maker : QStringLiteral("<none>"));
  }
  return texts;
}

std::unique_ptr<Database> OpenShopFile(const QString &path) {
  QString error;
  auto db = Database::Open(path, &error);
  if (!db) qFatal("cannot open %s: %s", qPrintable(path), qPrintable(error));
  return db;
}

std::unique_ptr<Database> ConnectTo(const QString &uri) {
  QString error;
  auto db = Database::Connect(uri, &error);
  if (!db) qFatal("connect failed: %s", qPrintable(error));
  return db;
}

QString TestPassword() { return QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).password(); }

}  // namespace

class ShopCopyTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void copyTextEscapesWhatWouldEndAField_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QByteArray("矿泉水") << false << QByteArray("矿泉水\t7\n");
    QTest::newRow("empty") << QByteArray("") << false << QByteArray("\t7\n");
    QTest::newRow("null") << QByteArray() << true << QByteArray("\\N\t7\n");
    QTest::newRow("backslash N is text") << QByteArray("\\N") << false << QByteArray("\\\\N\t7\n");
    QTest::newRow("tab newline return") << QByteArray("a\tb\nc\rd") << false
                                        << QByteArray("a\\tb\\nc\\rd\t7\n");
    QTest::newRow("trailing backslash") << QByteArray("x\\") << false << QByteArray("x\\\\\t7\n");
    QTest::newRow("quotes stay") << QByteArray("'\"") << false << QByteArray("'\"\t7\n");
  }
  void copyTextEscapesWhatWouldEndAField() {
    QFETCH(QByteArray, value);
    QFETCH(bool, null);
    QFETCH(QByteArray, expected);
    CopyText rows;
    rows.AddField(null ? QByteArrayView() : QByteArrayView(value.isNull() ? "" : value.constData(),
                                                           value.size()));
    rows.AddNumber(7);
    rows.EndRow();
    QCOMPARE(rows.Bytes(), expected);
  }

  void copyKeepsEveryRecordInOrderAndEveryPageReadsTheSame() {
    QTemporaryDir dir;
    auto file = OpenShopFile(dir.filePath("data1.mdb"));
    FillShop(*file);
    const QString uri = FreshServerUri();
    QStringList progressed;
    const ShopCopyResult result = CopyShop(*file, *ConnectTo(uri), [&](const ShopCopyProgress &p) {
      if (p.done == p.total) progressed.append(QStringLiteral("%1 %2").arg(p.table).arg(p.total));
    });
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.otherTables, QStringList{"自建表"});
    QCOMPARE(result.tables, file->Tables());
    auto server = ConnectTo(uri);
    QCOMPARE(server->Tables(), file->Tables());
    qint64 records = 0;
    for (const QString &table : file->Tables()) {
      QCOMPARE(server->Columns(table), file->Columns(table));
      const QStringList expected = Records(*file, table);
      QCOMPARE(Records(*server, table), expected);
      QVERIFY(progressed.contains(QStringLiteral("%1 %2").arg(table).arg(expected.size())));
      records += expected.size();
    }
    QCOMPARE(result.records, records);
    QVERIFY(Records(*file, "自建表").contains("13|<NULL>|<NULL>"));
    QCOMPARE(PageTexts(*server), PageTexts(*file));
  }

  // The server goes on numbering after the copied records: a till's next sale lands after
  // them in table order, and the program's indexes are there.
  void tillsGoOnWritingAfterTheCopy() {
    QTemporaryDir dir;
    auto file = OpenShopFile(dir.filePath("data1.mdb"));
    FillShop(*file);
    const QString uri = FreshServerUri();
    QCOMPARE(CopyShop(*file, *ConnectTo(uri)).error, QString());
    auto server = ConnectTo(uri);
    const QString table = YearTableName(2026, SalesSuffix);
    const qint64 lastCopied = server->Scalar("SELECT max(rowid) FROM " + Quoted(table)).toLongLong();
    server->Exec("INSERT INTO " + Quoted(table) + " (\"自动单号\") VALUES ('新单')");
    QCOMPARE(server->Scalar("SELECT rowid FROM " + Quoted(table) + " WHERE \"自动单号\" = '新单'")
                 .toLongLong(),
             lastCopied + 1);
    server->Exec("INSERT INTO \"商品基本信息2\" (\"条码\") VALUES ('新条码')");
    QCOMPARE(server->Scalar("SELECT \"序号\" FROM \"商品基本信息2\" WHERE \"条码\" = '新条码'").toLongLong(),
             file->Scalar("SELECT max(rowid) FROM \"商品基本信息2\"").toLongLong() + 1);
    QVERIFY(server->Scalar("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                           "AND indexname = ?1",
                           {QStringLiteral("索引_2025出库详单_单号")})
                .toInt() == 1);
  }

  void refusesATargetThatHoldsTables_data() {
    QTest::addColumn<bool>("shop");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a shop") << true << QStringLiteral("中已有收银数据（如数据表“注册信息”），未复制任何数据");
    QTest::newRow("another program") << false << QStringLiteral("中已有其他程序的数据表（如“账目”）");
  }
  void refusesATargetThatHoldsTables() {
    QFETCH(bool, shop);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    auto file = OpenShopFile(dir.filePath("data1.mdb"));
    FillShop(*file);
    const QString uri = FreshServerUri();
    auto server = ConnectTo(uri);
    if (shop) {
      CreateTables(*server, 2026);
      server->Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('原有')");
    } else {
      server->ExecScript("CREATE TABLE \"账目\" (x text); INSERT INTO \"账目\" VALUES ('原有')");
    }
    const QStringList before = server->Tables();
    const ShopCopyResult result = CopyShopFile(dir.filePath("data1.mdb"), uri);
    QVERIFY2(result.error.contains(expected), qPrintable(result.error));
    QVERIFY(result.error.contains(server->Describe()));
    QVERIFY(!result.error.contains(TestPassword()));
    QCOMPARE(server->Tables(), before);
    QCOMPARE(server->Scalar(shop ? "SELECT count(*) FROM \"参数表\"" : "SELECT count(*) FROM \"账目\""),
             QStringLiteral("1"));
  }

  void refusesWhatCannotBeCopied_data() {
    QTest::addColumn<QString>("source");  // "shop", "missing", "garbage", "empty", "foreign"
    QTest::addColumn<QString>("uri");     // "" for a fresh server database
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing file") << "missing" << "" << "无法打开数据文件";
    QTest::newRow("not a database") << "garbage" << "" << "无法打开数据文件";
    QTest::newRow("no tables") << "empty" << "" << "中没有收银数据，未复制任何数据";
    QTest::newRow("another program's file") << "foreign" << "" << "中没有收银数据，未复制任何数据";
    QTest::newRow("malformed address") << "shop" << "postgresql://kassimo@127.0.0.1:端口/x"
                                       << "数据库地址格式不正确";
    QTest::newRow("wrong password") << "shop" << "wrong-password" << "无法连接数据库服务器";
    QTest::newRow("nobody listening") << "shop" << "postgresql://kassimo:geheim@127.0.0.1:1/x"
                                      << "无法连接数据库服务器 kassimo@127.0.0.1:1/x";
    QTest::newRow("a file is no server") << "shop" << "file" << "只能复制到 PostgreSQL";
  }
  void refusesWhatCannotBeCopied() {
    QFETCH(QString, source);
    QFETCH(QString, uri);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("data1.mdb");
    if (source == "shop") {
      FillShop(*OpenShopFile(path));
    } else if (source == "garbage") {
      QFile garbage(path);
      QVERIFY(garbage.open(QIODevice::WriteOnly));
      garbage.write(QByteArray(4096, 'x'));
    } else if (source == "empty") {
      OpenShopFile(path);
    } else if (source == "foreign") {
      OpenShopFile(path)->ExecScript("CREATE TABLE \"账目\" (x text)");
    }
    const QString fresh = FreshServerUri();
    QString target = uri.isEmpty() ? fresh : uri;
    if (uri == "wrong-password") {
      QUrl url(fresh);
      url.setPassword("wrong-secret");
      target = url.toString();
    }
    ShopCopyResult result;
    if (uri == "file") {
      result = CopyShop(*OpenShopFile(path), *OpenShopFile(dir.filePath("other.mdb")));
    } else {
      result = CopyShopFile(path, target);
    }
    QVERIFY2(result.error.contains(expected), qPrintable(result.error));
    for (const QString &secret : {TestPassword(), QStringLiteral("wrong-secret"), QStringLiteral("geheim")}) {
      QVERIFY2(!result.error.contains(secret), qPrintable(result.error));
    }
    QCOMPARE(ConnectTo(fresh)->Tables(), QStringList());
    if (source == "missing") QVERIFY(!QFile::exists(path));
  }

  // A record the server cannot hold, in the last table copied: the tables and records
  // already sent go too, the server database stays empty.
  void aFailurePartWayLeavesTheServerEmpty() {
    QTemporaryDir dir;
    auto file = OpenShopFile(dir.filePath("data1.mdb"));
    FillShop(*file);
    file->ExecScript("INSERT INTO \"自建表\" VALUES (CAST(X'C328' AS TEXT), 99)");
    const QString uri = FreshServerUri();
    QStringList copied;
    const ShopCopyResult result = CopyShop(*file, *ConnectTo(uri), [&](const ShopCopyProgress &p) {
      if (p.done == p.total && !copied.contains(p.table)) copied.append(p.table);
    });
    QVERIFY2(result.error.startsWith("复制未完成，服务器上没有留下任何数据："), qPrintable(result.error));
    QVERIFY2(result.error.contains("自建表"), qPrintable(result.error));
    QVERIFY(copied.size() > 5);  // most tables were already sent when it failed
    QCOMPARE(ConnectTo(uri)->Tables(), QStringList());
    // Once the record is mended, the same copy goes through.
    file->Exec("DELETE FROM \"自建表\" WHERE \"值\" = 99");
    QCOMPARE(CopyShop(*file, *ConnectTo(uri)).error, QString());
  }
};

QTEST_GUILESS_MAIN(ShopCopyTest)
#include "tst_shop_copy.moc"
