// A shop file with a damaged page, or a disk that stops reading, under start-up and under the
// ribbon's buttons: the owner is told which file and why, and the program either ends cleanly
// at start-up or keeps its window usable. It never vanishes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QtTest>
#include <sqlite3.h>

#include "faulty_disk_helper.h"
#include "gui_helper.h"
#include "memo/memo_records.h"
#include "sales/sales_fixture_helper.h"
#include "store/backup.h"
#include "store/clock.h"
#include "store/sqlite_database.h"

namespace {

const QDateTime Moment(QDate(2026, 3, 5), QTime(9, 5, 7));
const QString Damaged = QStringLiteral("数据文件已损坏");
const QString Unreadable = QStringLiteral("数据文件读写出错");

// Something on every page that reads the store: stock, catalogue, supplier, category, memo
// and a sale of this year.
void FillShop(store::Database &db) {
  using sales_fixture::Insert;
  Insert(db, "库存表",
         {{"商品类别", "饮料"}, {"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3"}, {"数量", "10"}});
  Insert(db, "商品基本信息", {{"商品类别", "饮料"}, {"商品条码", "690"}, {"商品名称", "可乐"}});
  Insert(db, "供货商信息", {{"名称", "鲜丰食品"}});
  Insert(db, "参数表", {{"商品类别", "饮料"}});
  Insert(db, "2026出库单", {{"自动单号", "2026030509051"}});
  QCOMPARE(memo::CreateMemo(db, "1", QDate(2026, 3, 5), "交电费"), QString());
}

// Overwrites the root pages of the table and of its indexes in the closed file with bytes no
// page begins with, as a failing disk sector would leave them (a count reads an index, a walk
// the table).
void DamageRootPages(const QString &path, const QString &table) {
  QList<int> roots;
  int pageSize = 0;
  {
    QString error;
    auto db = store::Database::Open(path, &error, false);
    QVERIFY2(db, qPrintable(error));
    for (const store::Row &row :
         db->Query("SELECT rootpage FROM sqlite_master WHERE tbl_name = ?1", {table})) {
      roots.append(row[0].toInt());
    }
    pageSize = db->Scalar("PRAGMA page_size").toInt();
  }
  QVERIFY(!roots.isEmpty() && pageSize > 0);
  // Closing the last connection moved the log into the file; nothing can cover the damage.
  QVERIFY(QFileInfo(path + "-wal").size() == 0);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  for (int root : roots) {
    QVERIFY(root > 1);
    QVERIFY(file.seek(qint64(root - 1) * pageSize));
    QCOMPARE(file.write(QByteArray(pageSize, '\xff')), qint64(pageSize));
  }
}

// A shop with data, closed again, its daily backup taken before the data went in.
void PrepareShop(GuiHarness &h) {
  h.Start();
  FillShop(h.Db());
  h.Close();
}

struct RibbonButton {
  const char *name;
  int ribbonTab;
  int page;
};

// Every function button of the ribbon.
const RibbonButton Buttons[] = {
    {"图形按钮1", 0, ui::SalesPageIndex},     {"按钮3", 1, ui::SupplierPageIndex},
    {"按钮4", 1, ui::PurchasePageIndex},      {"按钮17", 1, ui::GoodsPageIndex},
    {"按钮13", 1, ui::SplitPageIndex},        {"按钮21", 1, ui::AdjustPageIndex},
    {"按钮5", 1, ui::PricingPageIndex},       {"按钮11", 2, ui::MemberPageIndex},
    {"按钮6", 3, ui::InventoryPageIndex},     {"按钮8", 3, ui::DocumentPageIndex},
    {"按钮9", 3, ui::ReportPageIndex},        {"按钮7", 3, ui::BarChartPageIndex},
    {"按钮15", 3, ui::PieChartPageIndex},     {"按钮12", 4, ui::PromotionPageIndex},
    {"按钮10", 4, ui::OptionsPageIndex},      {"按钮19", 4, ui::MemoPageIndex},
};

// Presses each button with a marker on the status bar first; returns, per button, what the
// status bar then said ("" for a button that left the marker or emptied it).
QMap<QString, QString> PressEveryButton(GuiHarness &h, const std::function<void()> &beforeEach) {
  QMap<QString, QString> said;
  auto *pages = h.Find<QTabWidget>("高级选择夹8");
  auto *ribbon = h.Find<QTabWidget>("高级选择夹1");
  for (const RibbonButton &b : Buttons) {
    ribbon->setCurrentIndex(b.ribbonTab);
    h.Find<QLabel>("状态栏")->setText("标记");
    beforeEach();
    h.Click(b.name);
    [&] { QVERIFY2(pages->currentIndex() == b.page, b.name); }();
    [&] { QVERIFY2(h.Window().isVisible(), b.name); }();
    const QString status = h.StatusText();
    if (status.startsWith(QStringLiteral("错误："))) said[b.name] = status;
  }
  return said;
}

QString Reasons(const QMap<QString, QString> &said) {
  QStringList lines;
  for (auto it = said.begin(); it != said.end(); ++it) lines.append(it.key() + "=" + it.value());
  return lines.join('\n');
}

}  // namespace

class DamagedDatabaseTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { faulty_disk::Install(); }
  void init() { store::PinClockForTesting(Moment); }
  void cleanup() {
    faulty_disk::Set(faulty_disk::Fault::None);
    store::PinClockForTesting({});
  }

  // Start-up reads the memo board and the year's sales after the file opened; a damaged page
  // in either names the file and the reason, and the program ends without its window.
  void damagedTableEndsStartUpWithFileAndReason_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("memo board") << QStringLiteral("记事板");
    QTest::newRow("sales of the year (next sale number)") << QStringLiteral("2026出库单");
  }
  void damagedTableEndsStartUpWithFileAndReason() {
    QFETCH(QString, table);
    GuiHarness h;
    PrepareShop(h);
    QVERIFY(QDir(store::BackupDirectory(h.RunDirectory())).removeRecursively());
    DamageRootPages(h.FilePath("data1.mdb"), table);
    if (QTest::currentTestFailed()) return;

    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    QVERIFY(h.Window().EndRequested());
    QVERIFY(!h.Window().isVisible());
    QVERIFY(h.AllAnswered());
    const QString text = h.AnsweredTexts().value(0);
    QVERIFY2(text.contains(QDir::toNativeSeparators(h.FilePath("data1.mdb"))) &&
                 text.contains(Damaged) && text.contains(QStringLiteral("程序将退出。")),
             qPrintable(text));
    QCOMPARE(h.AnsweredTexts().size(), 1);
  }

  // With a sound daily backup the same offer as for a file that does not open: restored, the
  // next start runs on the backup; declined, the file stays and the program ends.
  void damagedTableAtStartUpOffersTheNewestSoundBackup_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
  }
  void damagedTableAtStartUpOffersTheNewestSoundBackup() {
    QFETCH(bool, restore);
    GuiHarness h;
    PrepareShop(h);
    const QString backup = store::NewestGoodBackup(h.RunDirectory());
    QVERIFY(!backup.isEmpty());
    DamageRootPages(h.FilePath("data1.mdb"), "记事板");
    if (QTest::currentTestFailed()) return;

    h.AnswerMessageBox(restore ? QMessageBox::Yes : QMessageBox::No);
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    QVERIFY(h.Window().EndRequested());
    QVERIFY(h.AllAnswered());
    const QString offer = h.AnsweredTexts().value(0);
    QVERIFY2(offer.contains(QDir::toNativeSeparators(h.FilePath("data1.mdb"))) &&
                 offer.contains(Damaged) && offer.contains(QFileInfo(backup).fileName()),
             qPrintable(offer));
    const QString after = h.AnsweredTexts().value(1);
    const QStringList keptAside = QDir(h.RunDirectory()).entryList({"data1-*.mdb.old"});
    if (restore) {
      QVERIFY2(after.contains(QStringLiteral("请重新启动程序")), qPrintable(after));
      QCOMPARE(keptAside.size(), 1);
      h.Restart();
      QVERIFY(!h.Window().EndRequested());
      QVERIFY2(h.StatusText().startsWith(QStringLiteral("程序启动完成。")), qPrintable(h.StatusText()));
      // The backup was taken before the shop's data went in.
      QCOMPARE(h.Db().RecordCount("记事板"), 0);
    } else {
      QVERIFY2(after.contains(Damaged) && after.contains(QStringLiteral("程序将退出。")),
               qPrintable(after));
      QVERIFY(keptAside.isEmpty());
    }
  }

  // Every ribbon button on a file whose stock table is damaged, and on a disk that stops
  // reading while the program runs: each page still shows, a page that reads the store says
  // "错误：" and why, and the window stays.
  void everyRibbonButtonKeepsTheWindow_data() {
    QTest::addColumn<bool>("unreadableDisk");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QStringList>("failing");
    QTest::newRow("damaged stock table")
        << false << Damaged << QStringList{"按钮4"};
    QTest::newRow("disk stops reading")
        << true << Unreadable
        << QStringList{"图形按钮1", "按钮3", "按钮4", "按钮17", "按钮13", "按钮21", "按钮5", "按钮6",
                       "按钮11", "按钮12",
                       // The options page shows the member rates, shop settings kept in the file.
                       "按钮10"};
  }
  void everyRibbonButtonKeepsTheWindow() {
    QFETCH(bool, unreadableDisk);
    QFETCH(QString, cause);
    QFETCH(QStringList, failing);
    GuiHarness h;
    PrepareShop(h);
    if (!unreadableDisk) DamageRootPages(h.FilePath("data1.mdb"), "库存表");
    if (QTest::currentTestFailed()) return;
    h.Start();
    QVERIFY(!h.Window().EndRequested());

    // This test is about the SQLite file itself.
    auto *file = dynamic_cast<store::SqliteDatabase *>(&h.Db());
    QVERIFY(file);
    sqlite3 *handle = file->Handle();
    const QMap<QString, QString> said = PressEveryButton(h, [&] {
      if (!unreadableDisk) return;
      faulty_disk::Set(faulty_disk::Fault::UnreadableMedium);
      // Pages already in memory would hide the fault; a reclaimed cache reads the disk.
      sqlite3_db_release_memory(handle);
    });
    if (QTest::currentTestFailed()) return;
    failing.sort();
    QVERIFY2(QStringList(said.keys()) == failing, qPrintable(Reasons(said)));
    for (const QString &status : said) {
      QVERIFY2(status.contains(cause), qPrintable(Reasons(said)));
    }

    // The counter, which reads the stock at every scan, says why and keeps its page.
    h.Click("图形按钮1");
    if (unreadableDisk) {
      faulty_disk::Set(faulty_disk::Fault::UnreadableMedium);
      sqlite3_db_release_memory(handle);
    }
    h.Type("编辑框1", "690");
    h.PressEnter("编辑框1");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains(cause),
             qPrintable(h.StatusText()));
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), int(ui::SalesPageIndex));

    // Once the disk reads again the same window carries on.
    faulty_disk::Set(faulty_disk::Fault::None);
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(1);
    h.Click("按钮3");
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(h.Find<ui::ListView>("超表5")->RowCount(), 1);
  }
};

QTEST_MAIN(DamagedDatabaseTest)

#include "tst_damaged_database.moc"
