#include <QCalendarWidget>
#include <QDateEdit>
#include <QToolButton>
#include <QtTest>

#include "app/startup_rules.h"
#include "gui_helper.h"
#include "store/column_width_text.h"
#include "store/ini_file.h"
#include "ui/column_widths.h"

namespace {
QString Widths(GuiHarness &h, const QString &key) {
  return store::ReadIni(h.FilePath("config.ini"), "列表间距", key, "<missing>");
}

// How a user reaches each page: the ribbon tab and its function button. The login page has
// no button; start-up never shows it, the test selects it directly.
struct PageEntry {
  int page;
  int ribbonTab;
  const char *button;
};
const PageEntry Pages[] = {
    {0, 0, "图形按钮1"}, {1, 1, "按钮3"},  {2, 1, "按钮4"},   {3, 1, "按钮17"}, {4, 3, "按钮6"},
    {5, 3, "按钮7"},     {6, 3, "按钮8"},  {7, 3, "按钮9"},   {8, 4, "按钮10"}, {9, 1, "按钮13"},
    {10, 3, "按钮15"},   {11, 4, "按钮12"}, {12, 2, "按钮11"}, {13, 4, "按钮19"}, {14, 1, "按钮21"},
    {15, -1, nullptr},   {16, 1, "按钮5"},
};

void ShowPage(GuiHarness &h, const PageEntry &entry) {
  if (entry.button == nullptr) {
    h.Find<QTabWidget>("高级选择夹8")->setCurrentIndex(entry.page);
    h.Window().ArrangePage();
  } else {
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(entry.ribbonTab);
    h.Click(entry.button);
  }
  QCoreApplication::processEvents();
}

QRect PlaceIn(const QWidget *page, const QWidget *w) {
  return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// Every named control shown on the page that is not whole and usable: cut by the page or by
// the container it lies in, or covered where a click would land.
QStringList UnusableControls(QWidget *page) {
  QStringList faults;
  for (QWidget *control : page->findChildren<QWidget *>()) {
    const QString name = control->objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || !control->isVisible()) continue;
    const QRect place = PlaceIn(page, control);
    if (place.isEmpty()) {
      faults << name + QStringLiteral(" has no size");
      continue;
    }
    if (!page->rect().contains(place)) {
      faults << name + QStringLiteral(" is cut by the page");
      continue;
    }
    bool cut = false;
    for (QWidget *box = control->parentWidget(); box != page && !cut;
         box = box->parentWidget()) {
      if (PlaceIn(page, box).contains(place)) continue;
      faults << name + QStringLiteral(" is cut by ") + box->objectName();
      cut = true;
    }
    if (cut) continue;
    QWidget *hit = page->childAt(place.center());
    if (hit != control && !control->isAncestorOf(hit)) {
      faults << name + QStringLiteral(" is covered by ") + (hit ? hit->objectName() : QString());
    }
  }
  return faults;
}
}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void windowKeepsItsMinimumSize() {
    GuiHarness h;
    h.Start();
    h.Window().resize(700, 600);
    QCoreApplication::processEvents();
    QCOMPARE(h.Window().size(), QSize(800, 695));
  }

  // The content area reaches down to the status bar, and the status bar to the window's
  // bottom edge: no strip is left unused below it.
  void windowPartsFollowTheSize() {
    GuiHarness h;
    h.Start();
    h.Window().resize(1000, 800);
    QCoreApplication::processEvents();
    auto *ribbon = h.Find<QWidget>("高级选择夹1");
    auto *content = h.Find<QWidget>("高级选择夹8");
    auto *status = h.Find<QWidget>("状态栏");
    QCOMPARE(ribbon->geometry(), QRect(-1, 0, 1001, ribbon->height()));
    QCOMPARE(content->geometry(),
             QRect(-1, ribbon->height() - 1, 1001, 800 - ribbon->height() - status->height()));
    QCOMPARE(status->geometry().topLeft(), QPoint(10, ribbon->height() + content->height() - 1));
    QVERIFY(status->geometry().bottom() < 800);
    QVERIFY2(800 - status->geometry().bottom() - 1 <= 1,
             qPrintable(QString("%1 pixels unused below the status bar")
                            .arg(800 - status->geometry().bottom() - 1)));
    QCOMPARE(h.Find<QWidget>("标签8")->geometry().topLeft(), QPoint(10, ribbon->height() + 4));
  }

  void storedWidthsAreApplied_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");  // the list's widths afterwards, as stored at exit
    QTest::newRow("whole widths") << "30；40；50；" << "30；40；50；";
    QTest::newRow("fewer widths than columns") << "30；40；" << "30；40；100；";
    QTest::newRow("empty text changes nothing") << "" << "70；60；100；";
    QTest::newRow("widths past the last column") << "51；52；53；54；55；" << "51；52；53；";
    QTest::newRow("hand-edited fraction") << "60.5；40；" << "60；40；100；";
    QTest::newRow("blanks and a unit") << " 80 ；90px；" << "80；90；100；";
    QTest::newRow("no final semicolon") << "30；40" << "30；40；100；";
  }
  void storedWidthsAreApplied() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    GuiHarness h;
    h.Start();
    auto *list = h.Find<ui::ListView>("超级列表框9");
    list->SetColumns({{"a", 70}, {"b", 60}, {"c", 100}});
    QCOMPARE(store::ColumnWidthsText(ui::ColumnWidths(list)), QStringLiteral("70；60；100；"));
    ui::ApplyColumnWidths(list, store::ReadColumnWidths(stored));
    QCOMPARE(store::ColumnWidthsText(ui::ColumnWidths(list)), shown);
  }

  // A width edited by hand in config.ini as "60.5" gives the column 60 pixels at the next
  // start, where reading it as a whole number only would hide the column.
  void handEditedWidthKeepsItsColumnAcrossARestart() {
    GuiHarness h;
    h.Start();
    h.Close();
    store::WriteIni(h.FilePath("config.ini"), "列表间距", "表7", "60.5；120；");
    h.Start();
    auto *list = h.Find<ui::ListView>("超级列表框7");
    QCOMPARE(list->columnWidth(0), 60);
    QCOMPARE(list->columnWidth(1), 120);
    h.Close();
    QVERIFY(Widths(h, "表7").startsWith("60；120；"));
  }

  // At the smallest window and at the start size on the common small screens, every control
  // of every page lies whole inside its page and its containers, and a click on it reaches it.
  void everyPageIsWholeOnSmallScreens_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("smallest window")
        << QSize(app::MinimumWindowWidth, app::MinimumWindowHeight);
    QTest::newRow("1366x768 screen") << app::StartWindowGeometry(QSize(1366, 768)).size();
    QTest::newRow("1280x720 screen") << app::StartWindowGeometry(QSize(1280, 720)).size();
  }
  void everyPageIsWholeOnSmallScreens() {
    QFETCH(QSize, window);
    GuiHarness h;
    h.Start();
    h.Window().resize(window);
    QCoreApplication::processEvents();
    QCOMPARE(h.Window().size(), window);
    auto *content = h.Find<QTabWidget>("高级选择夹8");
    QStringList faults;
    for (const PageEntry &entry : Pages) {
      ShowPage(h, entry);
      QCOMPARE(content->currentIndex(), entry.page);
      for (const QString &fault : UnusableControls(content->widget(entry.page))) {
        faults << QStringLiteral("page %1: %2").arg(entry.page).arg(fault);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
  }

  // Month and day names and dates read in Chinese on every calendar and date box, whatever
  // the system language (the tests run in C.UTF-8); date boxes open on today.
  void everyCalendarAndDateBoxReadsInChinese() {
    GuiHarness h;
    h.Start();
    for (const QString &name : {"月历1", "月历2", "月历3", "月历4", "月历5"}) h.Find<QCalendarWidget>(name);
    const QRegularExpression latinLetters(QStringLiteral("[A-Za-z]"));
    for (QCalendarWidget *calendar : h.Window().findChildren<QCalendarWidget *>()) {
      const QString name = calendar->objectName();
      QVERIFY2(calendar->locale().language() == QLocale::Chinese, qPrintable(name));
      auto *month = calendar->findChild<QToolButton *>("qt_calendar_monthbutton");
      QVERIFY2(month != nullptr && !month->text().contains(latinLetters),
               qPrintable(name + ": " + (month ? month->text() : QString())));
    }
    const QDate today = QDate::currentDate();
    for (const QString &name : {"开始日期", "结束日期"}) {
      auto *box = h.Find<QDateEdit>(name);
      QCOMPARE(box->date(), today);
      QCOMPARE(box->text(), QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()));
      QVERIFY(box->calendarPopup());
      QCOMPARE(box->calendarWidget()->locale().language(), QLocale::Chinese);
    }
  }

  void exitWritesTheSixFixedListsOnly() {
    GuiHarness h;
    h.Start();
    h.Close();
    for (const QString &key : {"表5", "表6", "表7", "表8", "表11", "表1"}) {
      QVERIFY2(Widths(h, key) != "<missing>", qPrintable(key));
    }
    for (const QString &key : {"表91", "表92", "表93", "表94", "表95", "表101", "表102"}) {
      QCOMPARE(Widths(h, key), QStringLiteral("<missing>"));
    }
  }

  void widthsSurviveARestartAndComeBackOnResize() {
    GuiHarness h;
    h.Start();
    auto *list = h.Find<ui::ListView>("超级列表框7");
    list->setColumnWidth(0, 123);
    h.Restart();
    QCOMPARE(h.Find<ui::ListView>("超级列表框7")->columnWidth(0), 123);
    QVERIFY(Widths(h, "表7").startsWith("123；"));
    // A width dragged during the run goes back to the stored one on the next resize.
    h.Find<ui::ListView>("超级列表框7")->setColumnWidth(0, 222);
    h.Window().resize(h.Window().width() + 10, h.Window().height());
    QCoreApplication::processEvents();
    QCOMPARE(h.Find<ui::ListView>("超级列表框7")->columnWidth(0), 123);
  }

  void documentListWidthsFollowTheKindShownLast() {
    GuiHarness h;
    h.Start();
    auto *list = h.Find<ui::ListView>("超级列表框9");
    list->SetColumns({{"单号", 90}, {"时间", 150}});
    h.Find<QLabel>("标签4")->setText("进货单");
    h.Close();
    QCOMPARE(Widths(h, "表92"), QStringLiteral("90；150；"));
    QCOMPARE(Widths(h, "表91"), QStringLiteral("<missing>"));
  }

  void memoTextIsKeptOnlyWhenTheMemoPageWasOpened() {
    GuiHarness h;
    QFile file(h.FilePath("备忘录.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xc4\xe3\xba\xc3"));  // 你好 in GB18030
    file.close();
    h.Start();
    h.Close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xc4\xe3\xba\xc3"));
    file.close();

    h.Start();
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
    h.Click("按钮19");
    QCOMPARE(h.Find<QPlainTextEdit>("编辑框9")->toPlainText(), QStringLiteral("你好"));
    h.Find<QPlainTextEdit>("编辑框9")->setPlainText("明天进货");
    h.Close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xc3\xf7\xcc\xec\xbd\xf8\xbb\xf5"));  // 明天进货
  }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
