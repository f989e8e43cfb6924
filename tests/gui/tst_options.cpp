#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include "app/options_panel.h"
#include "gui_helper.h"
#include "store/backup.h"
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

// Picks the file in the import dialog when it opens.
void ChooseFile(GuiHarness &h, const QString &path) {
  h.AnswerWith([path](QWidget *w) {
    auto *dialog = qobject_cast<QFileDialog *>(w);
    if (!dialog) qFatal("expected the file dialog, got %s", w->metaObject()->className());
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
  });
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
    ChooseFile(h, WriteFile(h, bytes));
    h.Click("导入条码库按钮");
    QVERIFY(h.AllAnswered());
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

  void noBackupYetLeavesNothingToRestore() {
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    QCOMPARE(h.Find<QComboBox>("备份列表")->count(), 0);
    QVERIFY(!h.Find<QPushButton>("恢复备份按钮")->isEnabled());
  }

  void restoringABackupNeedsConfirmationAndKeepsTheCurrentDataAside_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("stockAfter");
    QTest::newRow("confirmed") << int(QMessageBox::Yes) << QStringList{"旧货"};
    QTest::newRow("declined") << int(QMessageBox::No) << QStringList{"旧货", "新货"};
  }
  void restoringABackupNeedsConfirmationAndKeepsTheCurrentDataAside() {
    QFETCH(int, answer);
    QFETCH(QStringList, stockAfter);
    GuiHarness h;
    h.Start();
    const auto stock = [&h] {
      QStringList names;
      for (const store::Row &row : h.Db().Query("SELECT \"条码\" FROM \"库存表\" ORDER BY rowid")) {
        names.append(row[0]);
      }
      return names;
    };
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"旧货"});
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
