/*
 * Exercises the chooser window that opens when a scanned barcode fits several stock records, from
 * the listed rows to the line that lands on the grid, and the column widths it keeps in
 * config.ini. One test also covers the alert sound placed in a new run directory. The answer to
 * the chooser is queued before the scan that opens it, and its callback has run by the time Scan
 * returns, so results are captured in local variables and compared afterwards.
 */
#include <QtTest>

#include "app/run_directory.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"

using namespace sales_gui;

namespace {

// The two records share a barcode but differ in name, size and price, so a total of 3.5 or 4 tells
// which one was chosen.
void StockTwoColas(GuiHarness &h) {
  AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"规格型号", "330ml"}, {"售价", "3.5"}});
  AddStock(h, {{"条码", "690"}, {"商品名称", "可乐大瓶"}, {"规格型号", "1L"}, {"售价", "4"}});
}

QStringList Rows(ui::ListView *list) {
  QStringList rows;
  for (const QStringList &row : list->Model()->Rows()) rows.append(row.join('|'));
  return rows;
}

}  // namespace

class SalesChooserTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    store::PinClockForTesting(SaleMoment);
    // Qt does not register resources by itself when they are linked from a static library, and the
    // tests read the sound from the :/sounds path.
    Q_INIT_RESOURCE(resources);
  }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // A new shop hears the alert; an existing directory is not given one.
  void newRunDirectoryGetsTheAlertSound() {
    QTemporaryDir parent;
    QString error;
    // The subdirectory does not exist yet, which makes it a new shop; the parent, passed further
    // down, already exists and must stay without the sound.
    const QString fresh = app::PrepareRunDirectory(parent.filePath("新店"), &error);
    QVERIFY2(!fresh.isEmpty(), qPrintable(error));
    QFile copied(QDir(fresh).filePath("mobe1.mp3"));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QFile original(":/sounds/mobe1.mp3");
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), original.readAll());
    QVERIFY(!app::PrepareRunDirectory(parent.path(), &error).isEmpty());
    QVERIFY(!QFileInfo::exists(parent.filePath("mobe1.mp3")));
  }

  // With or without the alert sound beside the database the chooser works alike.
  void doubleClickChoosesTheSecondGoods_data() {
    QTest::addColumn<bool>("withSound");
    QTest::newRow("sound present") << true;
    QTest::newRow("sound missing") << false;
  }
  void doubleClickChoosesTheSecondGoods() {
    QFETCH(bool, withSound);
    GuiHarness h;
    // QFile::copy does not overwrite, so this check also shows that the harness directory starts
    // without the file, which the "sound missing" row depends on.
    if (withSound) QVERIFY(QFile::copy(":/sounds/mobe1.mp3", h.FilePath("mobe1.mp3")));
    h.Start();
    StockTwoColas(h);
    QStringList listed;
    QSize size;
    // The callback only records what it sees. A failing QCOMPARE returns from the function it
    // stands in, which here would be the lambda and not the test.
    AnswerChooser(h, [&](QWidget *window, ui::ListView *list) {
      listed = Rows(list);
      size = window->size();
      // Item views take mouse events on their viewport, so the click is sent there and not to the
      // list itself.
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
    });
    Scan(h, "690");
    QVERIFY(h.AllAnswered());
    QCOMPARE(listed, QStringList({"690|可乐|330ml|3.5", "690|可乐大瓶|1L|4"}));
    QCOMPARE(size, QSize(552, 322));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：此条码指向了多个商品，需要再次选择。"));
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 2, 0), QStringLiteral("可乐大瓶"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("4"));
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
  }

  void twoGoodsWithOneBarcodeMakeTwoLines() {
    GuiHarness h;
    h.Start();
    StockTwoColas(h);
    DoubleClickChooserRow(h, 0);
    Scan(h, "690");
    DoubleClickChooserRow(h, 1);
    Scan(h, "690");
    QCOMPARE(Lines(h), 2);
    // Each line takes three rows below the heading, with the name in the second: row 2 belongs to
    // the top line and row 5 to the one below.
    QCOMPARE(Cell(h, 2, 0), QStringLiteral("可乐大瓶"));
    QCOMPARE(Cell(h, 5, 0), QStringLiteral("可乐"));
    // Choosing goods already on the grid raises their line.
    DoubleClickChooserRow(h, 0);
    Scan(h, "690");
    QCOMPARE(Lines(h), 2);
    // The older line is raised where it stands and does not move to the top. The total becomes 2 ×
    // 3.5 + 4 = 11 for three pieces.
    QCOMPARE(Cell(h, 4, 3), QStringLiteral("2"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("11"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("3"));
  }

  void chooseButtonFollowsClicks() {
    GuiHarness h;
    h.Start();
    StockTwoColas(h);
    // Each flag starts at the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool enabledAtStart = true, enabledAfterKeys = true, enabledAfterClick = false;
    AnswerChooser(h, [&](QWidget *window, ui::ListView *list) {
      auto *choose = window->findChild<QPushButton *>("按钮1");
      enabledAtStart = choose->isEnabled();
      // Pressing "选择" with nothing chosen does nothing.
      ClickIn(window, "按钮1");
      list->setFocus();
      // Moving with the keys does not count as choosing; only the mouse click further down enables
      // the button.
      QTest::keyClick(list, Qt::Key_Down);
      enabledAfterKeys = choose->isEnabled();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
      enabledAfterClick = choose->isEnabled();
      ClickIn(window, "按钮1");
    });
    Scan(h, "690");
    QVERIFY(!enabledAtStart);
    QVERIFY(!enabledAfterKeys);
    QVERIFY(enabledAfterClick);
    QCOMPARE(Cell(h, 2, 0), QStringLiteral("可乐"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3.5"));
  }

  void cancelLeavesTheSaleAsItWas() {
    GuiHarness h;
    h.Start();
    StockTwoColas(h);
    AddStock(h, {{"条码", "111"}, {"商品名称", "雪碧"}, {"售价", "3"}});
    Scan(h, "111");
    AnswerChooser(h, [](QWidget *window, ui::ListView *list) {
      // A row is clicked before cancelling, so the test shows that even a marked choice is
      // dropped.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
      ClickIn(window, "按钮2");
    });
    Scan(h, "690");
    QVERIFY(h.AllAnswered());
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3"));
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
  }

  void columnWidthsSurviveAClose() {
    GuiHarness h;
    h.Start();
    StockTwoColas(h);
    AnswerChooser(h, [](QWidget *window, ui::ListView *list) {
      list->setColumnWidth(0, 150);
      list->setColumnWidth(3, 66);
      ClickIn(window, "按钮2");
    });
    Scan(h, "690");
    const QString stored = store::ReadIni(h.FilePath("config.ini"), "列表间距", "表201");
    // Widths are stored in column order, each followed by "；". Only the first and last were set
    // here, so the two between are not checked.
    QVERIFY2(stored.startsWith("150；") && stored.endsWith("；66；"), qPrintable(stored));
    // The restart means that the widths can only come back from config.ini.
    h.Restart();
    QList<int> widths;
    AnswerChooser(h, [&](QWidget *window, ui::ListView *list) {
      for (int c = 0; c < 4; ++c) widths.append(list->columnWidth(c));
      window->close();  // from the frame
    });
    Scan(h, "690");
    // value() gives 0 for a missing entry, so a chooser that never opened shows up as a failed
    // comparison and not as an index out of range.
    QCOMPARE(widths.value(0), 150);
    QCOMPARE(widths.value(3), 66);
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "列表间距", "表201"), stored);
  }
};

QTEST_MAIN(SalesChooserTest)
#include "tst_sales_chooser.moc"
