/*
 * Fills one demo shop at a fixed moment, checks its tables against the sizes and steps the fill
 * reports, then runs the program with --demo. initTestCase writes the database once, and the tests
 * that use m_db only read it, so a new one must not change it. The failed write and the command
 * tests each work in a temporary directory of their own. The command tests judge the program by
 * its exit code, its two output streams and the files it leaves, and one opens the finished shop
 * in the GUI harness.
 */
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "app/demo_command.h"
#include "app/demo_shop.h"
#include "fresh_database_helper.h"
#include "gui_helper.h"
#include "program_run_helper.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "ui/list_view.h"

// The demo shop: a month of believable data written through the pages' own routines, so its
// stock and documents agree; and kassimo --demo DIR, which never touches an existing shop.
namespace {

// A month that ends ten days into a new year, so documents land in two years' tables.
const QDateTime DemoNow(QDate(2027, 1, 10), QTime(12, 0));

// Digits are weighted 1 and 3 by turns from the left, and the last one brings the sum to a
// multiple of ten. For 6901234567892 the sum is 26 + 3 * 34 = 128, so the check digit is 10 - 8 =
// 2. The outer % 10 turns a 10 into 0 when the sum already ends in 0.
bool ValidEan13(const QString &code) {
  // Must come first: the indexing below reaches code[12].
  if (!QRegularExpression("^\\d{13}$").match(code).hasMatch()) return false;
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += code[i].digitValue() * (i % 2 == 0 ? 1 : 3);
  return (10 - sum % 10) % 10 == code[12].digitValue();
}

// A table name cannot be a bound parameter, so it goes into the text quoted; names such as 2026出库单
// begin with a digit and need the quotes.
int Count(store::Database &db, const QString &table) {
  return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(store::Quoted(table))).toInt();
}

// Hidden entries count too, so a stray file shows up when two listings are compared. It holds
// names only, not contents.
QSet<QString> Listing(const QString &directory) {
  const QStringList names =
      QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  return QSet<QString>(names.begin(), names.end());
}

}  // namespace

// When a check in initTestCase fails, Qt Test skips the other slots, so they use m_db without
// testing it for null.
class DemoCommandTest : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  // Declared after m_dir so that it is destroyed first: the database closes before its directory
  // is removed.
  std::unique_ptr<store::Database> m_db;
  app::DemoShopSize m_size;
  QStringList m_steps;

 private slots:
  void initTestCase() {
    QString error;
    m_db = store::Database::Open(QDir(m_dir.path()).filePath("data1.mdb"), &error);
    QVERIFY2(m_db, qPrintable(error));
    store::CreateTables(*m_db, DemoNow.date().year());
    // An empty result means success; otherwise it is the reason for the failure. The callback
    // leaves one entry in m_steps for each step reported.
    const QString failure = app::FillDemoShop(
        *m_db, DemoNow, [this](const QString &step) { m_steps.append(step); }, &m_size);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  void reportsWhatItWrote() {
    store::Database &db = *m_db;
    QCOMPARE(m_size.goods, Count(db, "商品基本信息"));
    QVERIFY2(m_size.goods >= 200 && m_size.goods <= 1000,
             qPrintable(QString::number(m_size.goods)));
    // One stock row for each goods.
    QCOMPARE(Count(db, "库存表"), m_size.goods);
    QCOMPARE(m_size.suppliers, Count(db, "供货商信息"));
    QVERIFY(m_size.suppliers >= 3);
    QCOMPARE(m_size.memos, Count(db, "记事板"));
    QVERIFY(m_size.memos > 0);
    // The 31 days run from 2026-12-11 to 2027-01-10, so the sales, like the purchases below, are
    // split over two years' tables.
    QCOMPARE(m_size.sales, Count(db, "2026出库单") + Count(db, "2027出库单"));
    QCOMPARE(m_size.purchases, Count(db, "2026进货单") + Count(db, "2027进货单"));
    QCOMPARE(m_size.members, Count(db, "会员表"));
    QCOMPARE(m_size.promotions, Count(db, "活动表"));
    QCOMPARE(m_size.heldSales, Count(db, "挂单"));
    QCOMPARE(m_size.returns, Count(db, "2027退货单"));
    // A return adds a row to this table too, so returns are taken off: 41 rows with 1 return would
    // mean 40 payments.
    QCOMPARE(m_size.payments, Count(db, "2027收款") - m_size.returns);
    QVERIFY(m_size.counterSales > 0 && m_size.counterSales < m_size.sales);
    // One line per step: suppliers, goods, each of the 31 days, the fresh counter, memos,
    // members, promotions, the counter's last hours, the back office.
    QCOMPARE(m_steps.size(), 2 + 31 + 6);
    // Entries 0 and 1 are the suppliers and the goods, so day 1 is entry 2 and day 31 is entry 2 +
    // 30 = 32.
    QVERIFY2(m_steps.at(2).startsWith("2026-12-11："), qPrintable(m_steps.at(2)));
    QVERIFY(m_steps.at(2).endsWith("（第 1/31 天）"));
    QVERIFY(m_steps.at(32).startsWith("2027-01-10："));
  }

  void goodsAreCompleteAndDistinct() {
    const store::Rows goods = m_db->Query(
        "SELECT \"商品类别\",\"品牌商标\",\"商品条码\",\"商品名称\",\"单位\",\"规格型号\" "
        "FROM \"商品基本信息\" ORDER BY rowid");
    QSet<QString> barcodes;
    QSet<QString> names;
    QSet<QString> usedCategories;
    // Cells come in the order of the SELECT: 0 is the category, 2 the barcode, 3 the name.
    for (const store::Row &g : goods) {
      for (const QString &field : g)
        QVERIFY2(!field.isEmpty() && !field.contains(' '), qPrintable(g.join('|')));
      QVERIFY2(ValidEan13(g[2]), qPrintable(g[2]));
      QVERIFY2(g[3].contains(QRegularExpression("\\p{Han}")), qPrintable(g[3]));
      barcodes.insert(g[2]);
      names.insert(g[3]);
      usedCategories.insert(g[0]);
    }
    // A set drops duplicates, so equal sizes mean that no barcode, and below no name, occurs
    // twice.
    QCOMPARE(barcodes.size(), goods.size());
    QCOMPARE(names.size(), goods.size());
    QVERIFY(usedCategories.size() >= 5);
    // The goods form's combo boxes offer every category used.
    QSet<QString> listed;
    for (const store::Row &r : m_db->Query("SELECT \"商品类别\" FROM \"参数表\" ORDER BY rowid")) {
      if (!r[0].isEmpty()) listed.insert(r[0]);
    }
    // Compared as whole sets: a category offered but used by no goods fails as well as one used
    // but not offered.
    QCOMPARE(listed, usedCategories);
  }

  // What was bought minus what was sold plus what came back minus what was written off or
  // sent back to a supplier, plus the count's differences, is what the stock table holds,
  // for every goods.
  void stockAgreesWithTheDocuments() {
    // Net quantity by barcode. An unseen barcode starts at 0, so the tables can be read in any
    // order. Bought 24, sold 10, one returned and one written off gives 24 - 10 + 1 - 1 = 14.
    QHash<QString, qint64> expected;
    for (const QString &year : {QStringLiteral("2026"), QStringLiteral("2027")}) {
      for (const store::Row &r : m_db->Query(QStringLiteral("SELECT \"条码\",\"数量\" FROM %1")
                                                 .arg(store::Quoted(year + "进货详单")))) {
        expected[r[0]] += store::ReadInteger(r[1]);
      }
      for (const store::Row &r : m_db->Query(QStringLiteral("SELECT \"条码\",\"数量\" FROM %1")
                                                 .arg(store::Quoted(year + "出库详单")))) {
        expected[r[0]] -= store::ReadInteger(r[1]);
      }
      // These have tables only in the years that had them.
      for (const auto &[suffix, column, sign] :
           {std::tuple{QStringLiteral("退货详单"), QStringLiteral("数量"), 1},
            std::tuple{QStringLiteral("报损详单"), QStringLiteral("数量"), -1},
            std::tuple{QStringLiteral("供货商退货详单"), QStringLiteral("数量"), -1},
            std::tuple{QStringLiteral("盘点详单"), QStringLiteral("差异数量"), 1}}) {
        if (!m_db->TableExists(year + suffix)) continue;
        for (const store::Row &r : m_db->Query(QStringLiteral("SELECT \"条码\",%1 FROM %2")
                                                   .arg(store::Quoted(column), store::Quoted(year + suffix)))) {
          expected[r[0]] += sign * store::ReadInteger(r[1]);
        }
      }
    }
    const store::Rows stock =
        m_db->Query("SELECT \"条码\",\"数量\" FROM \"库存表\" ORDER BY rowid");
    // Needed besides the loop, which walks the stock rows only: a barcode that has documents but
    // no stock row would otherwise go unnoticed.
    QCOMPARE(stock.size(), expected.size());
    for (const store::Row &r : stock) {
      QCOMPARE(qint64(store::ReadInteger(r[1])), expected.value(r[0]));
      QVERIFY2(store::ReadInteger(r[1]) >= 0, qPrintable(r.join('|')));
    }
  }

  // Sales on every day of the month, none after now, each numbered for its own hour and
  // counted within its own year.
  void salesCoverTheMonthUpToNow() {
    QSet<QDate> days;
    for (const QString &year : {QStringLiteral("2026"), QStringLiteral("2027")}) {
      const store::Rows sales =
          m_db->Query(QStringLiteral("SELECT \"自动单号\",\"录入时间\" FROM %1 ORDER BY rowid")
                          .arg(store::Quoted(year + "出库单")));
      QVERIFY(!sales.isEmpty());
      // The running number at the end starts again at 0001 in each year's table.
      QVERIFY2(sales.first()[0].endsWith("0001"), qPrintable(sales.first()[0]));
      for (const store::Row &s : sales) {
        const QDateTime time = store::ReadDateTime(s[1]);
        QVERIFY(time.isValid());
        QVERIFY2(time <= DemoNow, qPrintable(s[1]));
        // The number opens with the date and the 24-hour hour of the sale: one entered on
        // 2026-12-11 at 09:05 starts with 2026121109.
        QCOMPARE(s[0].left(10), time.toString("yyyyMMddhh"));
        days.insert(time.date());
      }
    }
    // Runs from 2026-12-11 to 2027-01-09. The last day is left out, since it is only half over at
    // DemoNow.
    for (QDate day = DemoNow.date().addDays(-30); day < DemoNow.date(); day = day.addDays(1)) {
      QVERIFY2(days.contains(day), qPrintable(day.toString(Qt::ISODate)));
    }
    // The day before the month, 2026-12-10, must have no sales.
    QVERIFY(!days.contains(DemoNow.date().addDays(-31)));
  }

  // Nothing is sold before the first goods came in.
  void theFirstPurchaseComesBeforeTheFirstSale() {
    // Ordering by rowid takes the row written first, not the one with the earliest time.
    const QDateTime firstPurchase = store::ReadDateTime(
        m_db->Scalar("SELECT \"录入时间\" FROM \"2026进货单\" ORDER BY rowid LIMIT 1"));
    const QDateTime firstSale = store::ReadDateTime(
        m_db->Scalar("SELECT \"录入时间\" FROM \"2026出库单\" ORDER BY rowid LIMIT 1"));
    QVERIFY(firstPurchase.isValid() && firstSale.isValid());
    QVERIFY(firstPurchase < firstSale);
    QCOMPARE(firstPurchase.date(), DemoNow.date().addDays(-30));
  }

  // Uses a database of its own, so the forced failure cannot touch the one the other tests read.
  void aFailedWriteStopsWithItsReason() {
    QTemporaryDir dir;
    QString error;
    auto db = store::Database::Open(QDir(dir.path()).filePath("data1.mdb"), &error);
    QVERIFY(db);
    store::CreateTables(*db, 2027);
    FailWrites(*db, "商品基本信息", "INSERT", "disk full");
    app::DemoShopSize size;
    const QString failure = app::FillDemoShop(
        *db, DemoNow, [](const QString &) {}, &size);
    QVERIFY2(failure.contains("disk full"), qPrintable(failure));
    // The sizes stay at 0 and the sales table is empty as well, so the fill stopped at the failed
    // step instead of going on to the days.
    QCOMPARE(size.goods, 0);
    QCOMPARE(Count(*db, "商品基本信息"), 0);
    QCOMPARE(Count(*db, "2027出库单"), 0);
  }

  void theCommandFillsANewDirectoryTheProgramOpens() {
    QTemporaryDir parent;
    // Only the parent exists; the command has to create this directory itself.
    const QString target = QDir(parent.path()).filePath("演示商店");
    const ProgramRun run = RunProgramWithoutDisplay({"--demo", target});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(QStringLiteral("正在生成演示商店：%1\n").arg(target)),
             qPrintable(run.out));
    QVERIFY(run.out.contains("（第 31/31 天）\n"));
    // The figures spelled out, such as 6 suppliers or 5 members, are fixed by the demo data and
    // must change with it; the others are matched as any number.
    QVERIFY(run.out.contains(
        QRegularExpression("演示商店已生成：\\d+ 种商品、6 家供货商、\\d+ 张进货单、"
                           "\\d+ 笔销售（收银台收款 \\d+ 笔，\\d+ 笔有折扣）、6 条备忘录、"
                           "5 位会员（\\d+ 次充值）、3 个促销活动、1 张退货单、2 张挂单、"
                           "1 张报损单、1 张供货商退货单、1 张盘点单、1 张采购单。\n")));
    QVERIFY(run.out.endsWith(QStringLiteral("启动：kassimo --data-dir %1\n").arg(target)));
    QVERIFY(QFile::exists(QDir(target).filePath("data1.mdb")));
    QVERIFY(QFile::exists(QDir(target).filePath("mobe1.mp3")));

    GuiHarness h(target);
    h.Start();
    QVERIFY2(h.StatusText().startsWith("程序启动完成。"), qPrintable(h.StatusText()));
    QVERIFY(Count(h.Db(), "库存表") >= 200);
    // The pages a newcomer tries first all have something to show.
    int heldRows = -1;
    // Set before the click, so that the answer is ready when the dialog opens. The row count must
    // be read before the close button is pressed, and heldRows stays -1 if no dialog came.
    h.AnswerWith([&heldRows](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("取单窗口"));
      heldRows = dialog->findChild<QTreeWidget *>(QStringLiteral("挂单列表"))->topLevelItemCount();
      dialog->findChild<QPushButton *>(QStringLiteral("取单关闭按钮"))->click();
    });
    h.Click("取单按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(heldRows, 2);
    // The tab is chosen first, then its button is clicked, and only then is the list read. The 5
    // members here and the 3 promotions below match the summary the command printed.
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
    h.Click("按钮11");
    QCOMPARE(h.Find<ui::ListView>("会员列表")->model()->rowCount(), 5);
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
    h.Click("按钮12");
    QCOMPARE(h.Find<ui::ListView>("活动列表")->model()->rowCount(), 3);
    h.Close();
  }

  // Either file alone is enough for a refusal.
  void theCommandRefusesADirectoryHoldingAShop_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("database") << "data1.mdb";
    QTest::newRow("settings") << "config.ini";
  }
  void theCommandRefusesADirectoryHoldingAShop() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    QFile existing(QDir(dir.path()).filePath(file));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    // This is no real database or settings file, so the refusal rests on the file being there, not
    // on what it holds.
    existing.write("the owner's shop");
    // Closing writes the buffered text out before the other process looks at the directory.
    existing.close();
    const QSet<QString> before = Listing(dir.path());
    const ProgramRun run = RunProgramWithoutDisplay({"--demo", dir.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, app::DemoRefusedText.arg(dir.path()) + "\n");
    QCOMPARE(run.out, QString());
    // The listing shows that nothing was added or removed; reading the file back shows that its
    // contents were left alone.
    QCOMPARE(Listing(dir.path()), before);
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("the owner's shop"));
  }

  void theCommandSaysWhenTheDirectoryCannotBeMade() {
    QTemporaryDir dir;
    // A plain file stands where the path needs a directory, so a-file/shop cannot be created.
    QFile blocker(QDir(dir.path()).filePath("a-file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = QDir(dir.path()).filePath("a-file/shop");
    const ProgramRun run = RunProgramWithoutDisplay({"--demo", target});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("错误：无法创建运行目录：%1\n").arg(target));
    // Empty output means the failure came before the line that announces the generating.
    QCOMPARE(run.out, QString());
  }
};

QTEST_MAIN(DemoCommandTest)
#include "tst_demo_command.moc"
