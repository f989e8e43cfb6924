#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <chrono>
#include <thread>

#include "app/options_panel.h"
#include "gui_helper.h"
#include "sales_gui_helper.h"
#include "server_dump_helper.h"
#include "store/backup.h"
#include "store/server_backup.h"
#include "store/barcode_library_import.h"
#include "store/broken_library_helper.h"
#include "store/ini_file.h"

namespace {

const QString Loaded = QStringLiteral("提示：百万条码库载入完成，您现在可以正常使用查找功能了。");

QString StoredEmptyStock(GuiHarness &h) {
  return store::ReadIni(h.FilePath("config.ini"), "选项", "是否显示空库存");
}

void FillLibrary(GuiHarness &h, int n) {
  store::EnsureBarcodeLibraryTable(h.Db());
  for (int i = 0; i < n; ++i) {
    h.Db().Exec("INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\") VALUES (?1, ?2)",
                {QString::number(100 + i), QStringLiteral("货%1").arg(i)});
  }
}

// One goods (6902) in the library, the library loaded, and the goods form open.
void OpenGoodsFormWithLoadedLibrary(GuiHarness &h) {
  store::EnsureBarcodeLibraryTable(h.Db());
  h.Db().Exec("INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\", \"单位\", \"规格\", \"厂家\") "
              "VALUES ('6902', '雪碧', '瓶', '330ml', '乙厂')");
  h.Click("按钮10");
  h.Click("选择框10");
  QTRY_COMPARE(h.StatusText(), Loaded);
  h.Click("按钮17");
}

// The daily copies: taken before the first write of a day, on the shop's own engine.
const QDateTime FirstDay(QDate(2019, 1, 5), QTime(9, 0));
const QDateTime SecondDay(QDate(2019, 1, 6), QTime(9, 0));
const QString SaleDone = QStringLiteral("提示：结账操作成功！");
const QString CopyFailed = QStringLiteral("错误：今天的数据备份没有完成（");

QString BackupKind() {
  return TestOnServer() ? store::ServerBackupExtension : store::FileBackupExtension;
}
QStringList Backups(GuiHarness &h) { return store::BackupFiles(h.RunDirectory(), BackupKind()); }
bool BackupRunningShown(GuiHarness &h) { return h.Find<QLabel>("备份指示")->isVisible(); }

// Goods A in stock, stored on the first day; the window is then started again on the second
// day, with the till's pg_dump (server only), so the next write takes that day's copy.
void StockOnTheFirstDayThenStartTheSecond(GuiHarness &h, const QString &pgDump) {
  store::PinClockForTesting(FirstDay);
  h.Start();
  sales_gui::AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
  h.Close();
  store::PinClockForTesting(SecondDay);
  h.DumpWith(pgDump);
  h.Start();
}

void SellOneA(GuiHarness &h) {
  sales_gui::Scan(h, "A");
  h.Click("按钮2");
}

// The data of the second day's copy, as its owner would get it back.
std::unique_ptr<store::Database> OpenCopy(GuiHarness &h, QString *error) {
  const QString copy = store::BackupFiles(h.RunDirectory(), BackupKind()).value(0);
  if (!copy.endsWith(store::BackupName(SecondDay.date(), BackupKind()))) {
    *error = "no copy of the second day: " + copy;
    return nullptr;
  }
  if (!TestOnServer()) return store::Database::Open(copy, error, false);
  return RestoreIntoFreshDatabase(copy, h.Db().Scalar("SELECT current_schema()"), error);
}

QString WriteFile(GuiHarness &h, const QByteArray &bytes) {
  QFile file(h.FilePath("条码库.csv"));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return file.fileName();
}

}  // namespace

class OptionsGuiTest : public QObject {
  Q_OBJECT
 private slots:
  void emptyStockOptionIsStoredOnEachClick_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("stored");
    QTest::newRow("once") << 1 << "真";
    QTest::newRow("twice") << 2 << "假";
  }
  void emptyStockOptionIsStoredOnEachClick() {
    QFETCH(int, clicks);
    QFETCH(QString, stored);
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    for (int i = 0; i < clicks; ++i) h.Click("选择框12");
    QCOMPARE(StoredEmptyStock(h), stored);
    // The next run shows what was stored.
    h.Restart();
    QCOMPARE(h.Find<QCheckBox>("选择框12")->isChecked(), stored == "真");
  }

  void otherAllowanceBoxHasNoEffect() {
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    h.Click("选择框3");
    QVERIFY(h.Find<QCheckBox>("选择框3")->isChecked());
    QCOMPARE(StoredEmptyStock(h), QString());
  }

  void libraryLoadRunsOnceAndKeepsTheBoxDisabled_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("lastList");
    QTest::newRow("no library table completes at once") << -1 << 0;
    QTest::newRow("12 records") << 12 << 4;
  }
  void libraryLoadRunsOnceAndKeepsTheBoxDisabled() {
    QFETCH(int, records);
    QFETCH(int, lastList);
    GuiHarness h;
    h.Start();
    if (records >= 0) FillLibrary(h, records);
    h.Click("按钮10");
    auto *box = h.Find<QCheckBox>("选择框10");
    h.Click("选择框10");
    QVERIFY(!box->isEnabled());
    QTRY_COMPARE(h.StatusText(), Loaded);
    QVERIFY(!box->isEnabled());
    QVERIFY(!h.Find<QProgressBar>("条码库进度条")->isVisible());
    const store::BarcodeLibrary &library = h.Window().Panels().options->Library();
    QCOMPARE(library.ListSizes()[4], lastList);
    // Leaving the page and coming back does not enable the box again.
    h.Click("图形按钮1");
    h.Click("按钮10");
    QVERIFY(!box->isEnabled());
    // A new run may load again.
    h.Restart();
    QVERIFY(h.Find<QCheckBox>("选择框10")->isEnabled());
  }

  void failedLibraryLoadSaysSoAndCanBeTriedAgain() {
    GuiHarness h;
    h.Start();
    const QString reason = BreakLibraryAtSeventhRecord(h.Db());
    h.Click("按钮10");
    auto *box = h.Find<QCheckBox>("选择框10");
    h.Click("选择框10");
    QTRY_VERIFY(!h.StatusText().startsWith(QStringLiteral("提示：正在载入")));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：百万条码库载入失败（")) &&
                 h.StatusText().contains(reason) &&
                 h.StatusText().endsWith(QStringLiteral("），条码库未载入，可以稍后重新勾选再试。")),
             qPrintable(h.StatusText()));
    const app::OptionsPanel &panel = *h.Window().Panels().options;
    QVERIFY(!panel.Library().Loaded());
    QVERIFY(!panel.LookUpLibraryBarcode("690000").has_value());
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());
    QVERIFY(!h.Find<QProgressBar>("条码库进度条")->isVisible());
    // Once the table reads again, the box loads it.
    RepairLibrary(h.Db());
    FillLibrary(h, 12);
    h.Click("选择框10");
    QTRY_COMPARE(h.StatusText(), Loaded);
    QVERIFY(!box->isEnabled());
    QVERIFY(panel.LookUpLibraryBarcode("100").has_value());
  }

  void csvImportFromThePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("rows");
    QTest::newRow("two records")
        << QByteArray("条码,名称,单位,规格,厂家\n6901,可乐,瓶,500ml,甲厂\n6902,雪碧,瓶,330ml,乙厂\n")
        << QStringLiteral("提示：条码库导入完成，共导入2条记录。") << 2;
    QTest::newRow("malformed second line")
        << QByteArray("6901,可乐,瓶,500ml,甲厂\n6902,雪碧\n")
        << QStringLiteral("错误：条码库文件第2行格式不正确（应为5列：条码,名称,单位,规格,厂家，"
                          "且条码不能为空），未导入任何记录。")
        << 0;
  }
  void csvImportFromThePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    h.AnswerFileDialog(WriteFile(h, bytes));
    h.Click("导入条码库按钮");
    QVERIFY(h.AllAnswered());
    // The import runs beside the counter; the button waits for it.
    QTRY_VERIFY(!h.Window().Panels().options->ImportRunning());
    QTEST(h.StatusText(), "status");
    QCOMPARE(h.Db().RecordCount(store::BarcodeLibraryTable), rows);
    QVERIFY(h.Find<QPushButton>("导入条码库按钮")->isEnabled());
    if (rows == 0) return;
    // The imported library loads and finds its barcodes.
    h.Click("选择框10");
    QTRY_COMPARE(h.StatusText(), Loaded);
    const auto found = h.Window().Panels().options->LookUpLibraryBarcode("6902");
    QVERIFY(found.has_value());
    QCOMPARE(found->name, QStringLiteral("雪碧"));
    QCOMPARE(found->maker, QStringLiteral("乙厂"));
    // Another till imports more after this one loaded its library: the new barcodes are
    // found all the same, and one in neither is still unknown.
    QCOMPARE(store::ImportBarcodeCsv(h.Db(), WriteFile(h, "6903,芬达,瓶,500ml,丙厂\n")).error, QString());
    const auto added = h.Window().Panels().options->LookUpLibraryBarcode("6903");
    QVERIFY(added.has_value());
    QCOMPARE(added->name, QStringLiteral("芬达"));
    QVERIFY(!h.Window().Panels().options->LookUpLibraryBarcode("6999").has_value());
  }

  void libraryFillsOnlyTheEmptyInputs() {
    GuiHarness h;
    h.Start();
    store::EnsureBarcodeLibraryTable(h.Db());
    h.Db().Exec("INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\", \"单位\", \"规格\", \"厂家\") "
                "VALUES ('6902', '雪碧', '瓶', '330ml', '乙厂')");
    const app::OptionsPanel &panel = *h.Window().Panels().options;
    QLineEdit name, unit;
    QComboBox packingSize;
    packingSize.setEditable(true);
    unit.setText("箱");
    // Nothing is known before the load.
    QVERIFY(!panel.FillEmptyInputsFromLibrary("6902", &name, &unit, &packingSize, nullptr));
    QCOMPARE(name.text(), QString());
    h.Click("按钮10");
    h.Click("选择框10");
    QTRY_COMPARE(h.StatusText(), Loaded);
    QVERIFY(!panel.FillEmptyInputsFromLibrary("6903", &name, &unit, &packingSize, nullptr));
    QCOMPARE(name.text(), QString());
    QVERIFY(panel.FillEmptyInputsFromLibrary("6902", &name, &unit, &packingSize, nullptr));
    QCOMPARE(name.text(), QStringLiteral("雪碧"));
    QCOMPARE(unit.text(), QStringLiteral("箱"));
    QCOMPARE(packingSize.currentText(), QStringLiteral("330ml"));
  }

  void goodsFormFillsFromTheLoadedLibrary() {
    GuiHarness h;
    h.Start();
    OpenGoodsFormWithLoadedLibrary(h);
    h.Type("a编辑框4", "自填厂家");
    h.Type("a编辑框2", "6902");
    h.LeaveFocus("a编辑框2");
    QCOMPARE(h.Find<QLineEdit>("a编辑框3")->text(), QStringLiteral("雪碧"));
    QCOMPARE(h.Find<QComboBox>("组合框2")->currentText(), QStringLiteral("瓶"));
    QCOMPARE(h.Find<QComboBox>("组合框3")->currentText(), QStringLiteral("330ml"));
    QCOMPARE(h.Find<QLineEdit>("a编辑框4")->text(), QStringLiteral("自填厂家"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已在百万条码库中找到此条码，空白的信息已自动填写。"));
    h.Type("a编辑框2", "6903");
    h.LeaveFocus("a编辑框2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：此条码信息不存在，您可以尝试在百万条码库中查找。"));
  }

  // The library fills the form as the caret leaves the barcode box; when the caret leaves it
  // by a click on "确  定", that click shows the filled form and only the next one saves.
  void saveClickStraightFromTheBarcodeBoxShowsTheFillFirst_data() {
    QTest::addColumn<bool>("allTyped");
    QTest::addColumn<bool>("leftBeforeTheClick");
    QTest::addColumn<int>("clicksToSave");
    QTest::newRow("fill on the way to the save") << false << false << 2;
    QTest::newRow("nothing left to fill") << true << false << 1;
    QTest::newRow("fill shown before the click") << false << true << 1;
  }
  void saveClickStraightFromTheBarcodeBoxShowsTheFillFirst() {
    QFETCH(bool, allTyped);
    QFETCH(bool, leftBeforeTheClick);
    QFETCH(int, clicksToSave);
    GuiHarness h;
    h.Start();
    OpenGoodsFormWithLoadedLibrary(h);
    const QStringList typed = {"自填名", "箱", "1L", "自家厂"};
    if (allTyped) {
      h.Type("a编辑框3", typed[0]);
      h.Type("组合框2", typed[1]);
      h.Type("组合框3", typed[2]);
      h.Type("a编辑框4", typed[3]);
    }
    h.Type("a编辑框2", "6902");
    if (leftBeforeTheClick) h.LeaveFocus("a编辑框2");
    const auto saved = [&h] {
      return h.Db().Query("SELECT \"商品条码\", \"商品名称\", \"单位\", \"规格型号\", \"生产厂家\" "
                          "FROM \"商品基本信息\"");
    };
    const QStringList expected = allTyped ? QStringList{"6902"} + typed
                                          : QStringList{"6902", "雪碧", "瓶", "330ml", "乙厂"};
    h.Click("添加商品确定");
    if (clicksToSave == 2) {
      QCOMPARE(saved(), store::Rows());
      QCOMPARE(h.Find<QLineEdit>("a编辑框3")->text(), QStringLiteral("雪碧"));
      QCOMPARE(h.Find<QLineEdit>("a编辑框4")->text(), QStringLiteral("乙厂"));
      QCOMPARE(h.StatusText(), QStringLiteral("提示：已在百万条码库中找到此条码，空白的信息已自动"
                                              "填写，请核对后再点击“确  定”保存。"));
      h.Click("添加商品确定");
    }
    QCOMPARE(saved(), store::Rows({expected}));
    // The form is empty again, and the next goods save at the first click.
    h.Type("a编辑框2", "6903");
    h.Type("a编辑框3", "芬达");
    h.Click("添加商品确定");
    QCOMPARE(saved().size(), 2);
  }

  void cleanup() { store::PinClockForTesting(QDateTime()); }

  void noBackupYetLeavesNothingToRestore() {
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    QCOMPARE(h.Find<QComboBox>("备份列表")->count(), 0);
    QVERIFY(!h.Find<QPushButton>("恢复备份按钮")->isEnabled());
  }

  // The page says who takes the daily copy and how it comes back. A server's data is shared
  // by every till, so no till restores it: the page tells the owner how to.
  void backupNoteSaysWhoTakesTheDailyCopy_data() {
    QTest::addColumn<bool>("tillHasPgDump");
    QTest::addColumn<QString>("note");
    if (!TestOnServer()) {
      QTest::newRow("file") << false
                            << "数据备份：每天第一次保存数据前自动备份一次，保留最近30份。";
      return;
    }
    const QString restore =
        "恢复：数据由各收银台共用，不能在收银台上恢复；需要时请管理员先关闭所有收银台，再用 "
        "pg_restore --clean -d 数据库 备份文件 恢复。";
    QTest::newRow("till with pg_dump")
        << true << "每日备份：每天第一次保存数据前，由本机用 pg_dump 把服务器上的数据备份到 "
                   "%1，保留最近30份。" + restore;
    QTest::newRow("till without pg_dump")
        << false << "每日备份：数据在服务器上，本机没有安装 pg_dump，由服务器管理员负责备份。" + restore;
  }
  void backupNoteSaysWhoTakesTheDailyCopy() {
    QFETCH(bool, tillHasPgDump);
    QFETCH(QString, note);
    GuiHarness h;
    h.DumpWith(tillHasPgDump ? TestServerProgram("pg_dump") : QString());
    h.Start();
    // A copy of an earlier day is listed; on a server it is not restored from the till.
    QDir().mkpath(store::BackupDirectory(h.RunDirectory()));
    QFile(h.FilePath("backup/" + store::BackupName(QDate(2020, 1, 1), BackupKind())))
        .open(QIODevice::WriteOnly);
    h.Click("按钮10");
    if (note.contains("%1")) {
      note = note.arg(QDir::toNativeSeparators(store::BackupDirectory(h.RunDirectory())));
    }
    QCOMPARE(h.Find<QLabel>("备份说明")->text(), note);
    QCOMPARE(h.Find<QComboBox>("备份列表")->currentText(), QStringLiteral("2020年01月01日的备份"));
    QCOMPARE(h.Find<QPushButton>("恢复备份按钮")->isEnabled(), !TestOnServer());
  }

  // The first write of the day sets the copy off. A file is copied at once, as it was before
  // that write. A server's dump runs beside the counter, which sells on while the indicator
  // shows; it holds the data as it stood when pg_dump began, whole.
  void dailyCopyIsTakenWithoutHoldingUpTheCounter() {
    QTemporaryDir tools;
    const QString gate = tools.filePath("gate");
    GuiHarness h;
    StockOnTheFirstDayThenStartTheSecond(h, GatedPgDump(tools.path(), gate));
    const int copiesBefore = Backups(h).size();
    SellOneA(h);
    QCOMPARE(h.StatusText(), SaleDone);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    if (TestOnServer()) {
      // The dump waits at the gate: the counter goes on meanwhile.
      QVERIFY(BackupRunningShown(h));
      QVERIFY(Backups(h).isEmpty());
      SellOneA(h);
      QCOMPARE(h.StatusText(), SaleDone);
      QCOMPARE(h.Db().RecordCount("2019出库单"), 2);
      QVERIFY(BackupRunningShown(h));
      QFile(gate).open(QIODevice::WriteOnly);
      QTRY_VERIFY_WITH_TIMEOUT(!BackupRunningShown(h), 30000);
      // A copy that worked leaves the cashier's message alone.
      QCOMPARE(h.StatusText(), SaleDone);
    } else {
      QVERIFY(!BackupRunningShown(h));
    }
    QCOMPARE(Backups(h).size(), copiesBefore + 1);
    QVERIFY(QDir(store::BackupDirectory(h.RunDirectory())).entryList({"*.part"}).isEmpty());
    QString error;
    auto copy = OpenCopy(h, &error);
    QVERIFY2(copy, qPrintable(error));
    const int salesCopied = TestOnServer() ? 2 : 0;
    QCOMPARE(copy->Query("SELECT \"条码\", \"数量\" FROM \"库存表\""),
             (store::Rows{{"A", QString::number(10 - salesCopied)}}));
    QCOMPARE(copy->RecordCount("2019出库单"), salesCopied);
    QCOMPARE(copy->RecordCount("2019出库详单"), salesCopied);
  }

  // A copy that cannot be taken is reported after the sale's own message; the sale is stored.
  // A sale that waits for another till lets events run meanwhile: a dump failing then is
  // still reported after the sale, not covered by it.
  void failedDailyCopyIsReportedAndTheSaleGoesOn_data() {
    QTest::addColumn<QString>("pgDump");
    QTest::addColumn<bool>("saleWaits");
    QTest::addColumn<QString>("reason");
    if (!TestOnServer()) {
      QTest::newRow("backup folder cannot be made") << QString() << false << "无法创建备份目录";
      return;
    }
    QTest::newRow("no such pg_dump") << "/nonexistent/pg_dump" << false << "无法运行 /nonexistent/pg_dump";
    QTest::newRow("pg_dump older than the server")
        << "old" << false << "本机的 pg_dump 是 PostgreSQL 9 版，比服务器（%1 版）旧，不能备份";
    QTest::newRow("server refuses pg_dump") << "refused" << false << "password authentication failed";
    QTest::newRow("dump fails while the sale waits for another till")
        << "/nonexistent/pg_dump" << true << "无法运行 /nonexistent/pg_dump";
  }
  void failedDailyCopyIsReportedAndTheSaleGoesOn() {
    QFETCH(QString, pgDump);
    QFETCH(bool, saleWaits);
    QFETCH(QString, reason);
    QTemporaryDir tools;
    if (pgDump == "old") pgDump = OldPgDump(tools.path());
    if (pgDump == "refused") pgDump = RefusedPgDump(tools.path());
    GuiHarness h;
    StockOnTheFirstDayThenStartTheSecond(h, pgDump);
    if (reason.contains("%1")) {
      reason = reason.arg(h.Db().Scalar("SELECT current_setting('server_version_num')").toInt() / 10000);
    }
    if (!TestOnServer()) {
      // A file where the backup folder belongs.
      QDir(store::BackupDirectory(h.RunDirectory())).removeRecursively();
      QFile(store::BackupDirectory(h.RunDirectory())).open(QIODevice::WriteOnly);
    }
    std::thread otherTill;
    if (saleWaits) {
      // Another till holds goods A's stock row for a while, so the sale's write waits.
      QString error;
      auto other = store::Database::OpenLocation(h.Db().Path(), &error);
      QVERIFY2(other, qPrintable(error));
      other->Begin();
      other->Query("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = 'A' FOR UPDATE");
      otherTill = std::thread([other = std::move(other)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other->Commit();
      });
    }
    SellOneA(h);
    if (otherTill.joinable()) otherTill.join();
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(sales_gui::Lines(h), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(h.StatusText().startsWith(CopyFailed), qPrintable(h.StatusText()), 30000);
    QVERIFY2(h.StatusText().contains(reason), qPrintable(h.StatusText()));
    if (TestOnServer()) {
      QVERIFY(!h.StatusText().contains(QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).password()));
    }
    QVERIFY(!BackupRunningShown(h));
    QVERIFY(Backups(h).filter(store::BackupName(SecondDay.date(), BackupKind())).isEmpty());
    // The counter goes on selling.
    SellOneA(h);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 2);
  }

  void restoringABackupNeedsConfirmationAndKeepsTheCurrentDataAside_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("stockAfter");
    if (TestOnServer()) {
      // Other tills sell into the same data: the till leaves the restore to the owner.
      QTest::newRow("server data left to its owner") << int(QMessageBox::Yes)
                                                     << QStringList{"旧货", "新货"};
      return;
    }
    QTest::newRow("confirmed") << int(QMessageBox::Yes) << QStringList{"旧货"};
    QTest::newRow("declined") << int(QMessageBox::No) << QStringList{"旧货", "新货"};
  }
  void restoringABackupNeedsConfirmationAndKeepsTheCurrentDataAside() {
    QFETCH(int, answer);
    QFETCH(QStringList, stockAfter);
    GuiHarness h;
    h.DumpWith(TestServerProgram("pg_dump"));
    h.Start();
    const auto stock = [&h] {
      QStringList names;
      for (const store::Row &row : h.Db().Query("SELECT \"条码\" FROM \"库存表\" ORDER BY rowid")) {
        names.append(row[0]);
      }
      return names;
    };
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"旧货"});
    if (TestOnServer()) {
      QTRY_VERIFY_WITH_TIMEOUT(!BackupRunningShown(h), 30000);
      h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"新货"});
      h.Click("按钮10");
      QCOMPARE(h.Find<QComboBox>("备份列表")->count(), 1);
      QVERIFY(!h.Find<QPushButton>("恢复备份按钮")->isEnabled());
      h.AnswerMessageBox(QMessageBox::StandardButton(answer));
      h.Find<QPushButton>("恢复备份按钮")->click();
      QVERIFY(!h.AllAnswered());  // no confirmation was asked: nothing to restore from here
      h.ForgetAnswers();
      QCOMPARE(stock(), stockAfter);
      return;
    }
    QVERIFY(store::BackupIfDue(h.Db(), h.RunDirectory(), QDate(2020, 1, 1)).isEmpty());
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"新货"});

    h.Click("按钮10");
    // Today's copy, taken before the first write, and the older one.
    QCOMPARE(h.Find<QComboBox>("备份列表")->count(), 2);
    h.ChooseItem("备份列表", "2020年01月01日的备份");
    h.AnswerMessageBox(QMessageBox::StandardButton(answer));
    h.Click("恢复备份按钮");
    QCOMPARE(stock(), stockAfter);

    const QStringList aside = QDir(h.RunDirectory()).entryList({"*.mdb.old"}, QDir::Files);
    if (answer == QMessageBox::No) {
      QVERIFY(aside.isEmpty());
      return;
    }
    QCOMPARE(aside.size(), 1);
    QVERIFY2(h.StatusText().startsWith("已用2020年01月01日的备份恢复数据，原数据另存为 " + aside[0]),
             qPrintable(h.StatusText()));
    QString error;
    auto kept = store::Database::Open(h.FilePath(aside[0]), &error, false);
    QVERIFY(kept);
    QCOMPARE(kept->RecordCount("库存表"), 2);
    // The counter sells on into the restored data.
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"再进货"});
    QCOMPARE(stock(), (QStringList{"旧货", "再进货"}));
  }
};

QTEST_MAIN(OptionsGuiTest)
#include "tst_options.moc"
