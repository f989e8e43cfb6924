/*
 * Checks what the program does between launch and a usable sale page, and when it must stop
 * instead. Tests prepare the surroundings first (config.ini, the database file, the pinned clock
 * or a notice page), then call Start and look at the window, the files and the recorded addresses.
 * Start reads the notice page before it creates the database, so an update flag can end the run
 * with no trace on disk. The clock, the notice variable and the address handlers belong to the
 * whole process, so each has to be put back before the next test.
 */
#include <QDesktopServices>
#include <QtTest>

#include "app/startup_rules.h"
#include "gui_helper.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/ini_file.h"
#include "store/unique_indexes.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so tests that expect
// a missing file check its existence instead.
QByteArray FileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Serves a notice page from a local file through the notice address setting.
class NoticePage {
 public:
  // The flush puts the text on disk before the program reads the file through its own handle. The
  // object must be made before Start and outlive it, since the temporary file is deleted with it.
  explicit NoticePage(const QString &content) {
    m_file.open();
    m_file.write(content.toUtf8());
    m_file.flush();
    qputenv("KASSIMO_NOTICE_URL", QUrl::fromLocalFile(m_file.fileName()).toString().toUtf8());
  }
  // The variable outlives this object, so it is overwritten here; otherwise the next start would
  // be pointed at a deleted file.
  ~NoticePage() { qputenv("KASSIMO_NOTICE_URL", QByteArray()); }

 private:
  QTemporaryFile m_file;
};

// Takes the place of the browser: records every address the program asks to open.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  // Qt calls the handler by its name, so "Open" has to stay a slot taking a QUrl. Schemes that
  // must not be opened are registered as well: a wrong call then shows up in the list instead of
  // launching something on the test machine.
  OpenedUrls() {
    for (const char *scheme : Schemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // Qt keeps a pointer to the handler object, which would dangle if the schemes stayed registered.
  ~OpenedUrls() override {
    for (const char *scheme : Schemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  QStringList urls;

 public slots:
  void Open(const QUrl &url) { urls.append(url.toString()); }

 private:
  static constexpr const char *Schemes[] = {"http", "https", "file", "javascript", "ftp"};
};

// Each marker introduces a text on the notice page that runs up to the next "-".
const QString Update = QStringLiteral("Kassimopc单机免费版本更新验证:");
const QString Notice = QStringLiteral("Kassimopc单机免费版本公告:");

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT
 private slots:
  void startsOnSalePageWithBreadcrumbAndStatus() {
    GuiHarness h;
    h.Start();
    QCOMPARE(h.StatusText(), QStringLiteral("程序启动完成。数据库：SQLite ") +
                                 QDir::toNativeSeparators(h.FilePath("data1.mdb")));
    QCOMPARE(h.Find<QLabel>("标签8")->text(), QStringLiteral("当前页：商品销售 ＞ 前台零售"));
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 0);
    QCOMPARE(h.Find<QTabWidget>("高级选择夹1")->currentIndex(), 0);
    QCOMPARE(h.Window().windowTitle(), QStringLiteral("Kassimo-PC端业余单机版收银系统"));
    QVERIFY(QFileInfo::exists(h.FilePath("data1.mdb")));
    // With no sales yet, the first document number ends in 0001.
    QVERIFY(h.Find<QLabel>("透明标签2")->text().endsWith("0001"));
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("编辑框1"));
    QVERIFY(h.Find<QLabel>("标签31")->text().isEmpty());
  }

  void startCounterRisesByOne() {
    GuiHarness h;
    // Written before Start, so that the first start reads 41 and stores 42, and the restart stores
    // 43.
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "正常启动次数", "41");
    h.Start();
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "运行环境", "正常启动次数"), QStringLiteral("42"));
    QVERIFY(store::ReadIni(h.FilePath("config.ini"), "运行环境", "最后启动时间").contains("年"));
    h.Restart();
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "运行环境", "正常启动次数"), QStringLiteral("43"));
  }

  void startInANewYearAddsThatYearsTables() {
    GuiHarness h;
    // The last hour of 2019: the first start makes the tables of 2019, and the restart nine hours
    // later has to add those of 2020 without touching the old row.
    store::PinClockForTesting(QDateTime(QDate(2019, 12, 31), QTime(23, 0)));
    h.Start();
    h.Db().Exec("INSERT INTO \"2019出库单\" (\"自动单号\") VALUES (?1)", {"20191231230001"});
    store::PinClockForTesting(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    h.Restart();
    // Released before the checks, because a failing check returns from the test at once and would
    // leave the clock pinned for later tests.
    store::PinClockForTesting(QDateTime());
    QVERIFY(h.Db().TableExists("2020出库详单"));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    // The number is made of the date 20200101, the hour 08 and the four-digit counter 0001, which
    // starts afresh in the new year's table.
    QCOMPARE(h.Find<QLabel>("透明标签2")->text(), QStringLiteral("20200101080001"));
  }

  // A shop file that already holds two sales under one number opens as before; the status
  // bar says why the database cannot refuse the next duplicate by itself.
  void shopWithDuplicateNumbersOpensWithANotice() {
    GuiHarness h;
    h.Start();
    const QString sales = store::CurrentYearTable(store::SalesSuffix);
    // The unique index has to go first, or the second insert below would be refused.
    h.Db().Exec(QStringLiteral("DROP INDEX %1").arg(store::Quoted(store::UniqueIndexName(sales, "自动单号"))));
    for (int copy = 0; copy < 2; ++copy) {
      h.Db().Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\") VALUES ('20190105090001')")
                      .arg(store::Quoted(sales)));
    }
    h.Restart();
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：")), qPrintable(h.StatusText()));
    QVERIFY2(h.StatusText().contains(sales), qPrintable(h.StatusText()));
    // The counter follows the number of rows, not the highest number: two rows numbered 0001 lead
    // to 0003.
    QVERIFY(h.Find<QLabel>("透明标签2")->text().endsWith("0003"));
  }

  void malformedConfigReadsAsDefaultsAndIsRepaired() {
    GuiHarness h;
    QFile file(h.FilePath("config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Combines an unclosed section header, a counter that is not a number and bytes that are not
    // valid UTF-8.
    file.write("garbage without sections\n[运行环境\n正常启动次数=abc\n\xff\xfe\x00");
    file.close();
    h.Start();
    QCOMPARE(h.StatusText(), QStringLiteral("程序启动完成。数据库：SQLite ") +
                                 QDir::toNativeSeparators(h.FilePath("data1.mdb")));
    const QString counter = store::ReadIni(h.FilePath("config.ini"), "运行环境", "正常启动次数");
    // The unreadable counter counts as zero, so this start is stored as the first.
    QCOMPARE(counter, QStringLiteral("1"));
  }

  void exactUpdateFlagEndsBeforeTheDatabase() {
    GuiHarness h;
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "正常启动次数", "41");
    // Taken before Start to show later that a run ended by an update does not even raise the start
    // counter.
    const QByteArray configBefore = FileBytes(h.FilePath("config.ini"));
    // Between the update marker and the next "-" stands exactly "更新", which is the condition for a
    // forced update.
    NoticePage page("abc" + Update + "更新-" + Notice + "你好-");
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    QVERIFY(h.Window().EndRequested());
    QVERIFY(h.AllAnswered());
    QVERIFY(h.AnsweredTexts().value(0).startsWith("当前版本有更新请前往官网或联系客服下载最新版本\r\n"));
    QVERIFY(h.AnsweredTexts().value(0).endsWith("\r\n\r\n即将前往官网"));
    QVERIFY(!QFileInfo::exists(h.FilePath("data1.mdb")));
    QCOMPARE(FileBytes(h.FilePath("config.ini")), configBefore);
  }

  // The update message sends the user to the product page "官网地址", if it is a web page.
  void updateOpensOnlyAWebProductPage_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("web page") << "https://shop.example/kassimo" << QStringList{"https://shop.example/kassimo"};
    QTest::newRow("no setting") << "" << QStringList{};
    QTest::newRow("local program") << "file:///bin/sh" << QStringList{};
  }
  void updateOpensOnlyAWebProductPage() {
    QFETCH(QString, setting);
    QFETCH(QStringList, opened);
    GuiHarness h;
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "官网地址", setting);
    NoticePage page(Update + "更新-");
    // Must exist before Start, because the page is opened during start-up, after the message box
    // is answered.
    OpenedUrls browser;
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    // The program ends in all three cases; the setting only decides whether a page is opened.
    QVERIFY(h.Window().EndRequested());
    QCOMPARE(browser.urls, opened);
  }

  // The flag is compared whole and untrimmed: a trailing blank, a further character or an empty
  // text all let the program start normally.
  void nearlyUpdateFlagsDoNotForceAnUpdate_data() {
    QTest::addColumn<QString>("flag");
    QTest::newRow("trailing blank") << "更新 ";
    QTest::newRow("further character") << "更新了";
    QTest::newRow("empty") << "";
  }
  void nearlyUpdateFlagsDoNotForceAnUpdate() {
    QFETCH(QString, flag);
    GuiHarness h;
    NoticePage page(Update + flag + "-");
    h.Start();
    QVERIFY(!h.Window().EndRequested());
    QCOMPARE(h.StatusText(), QStringLiteral("程序启动完成。数据库：SQLite ") +
                                 QDir::toNativeSeparators(h.FilePath("data1.mdb")));
  }

  // The notice is what lies between the first marker and the first "-" after it, so "满100-减20-"
  // shows only "满100". Without a marker or a closing dash the ribbon stays empty.
  void noticeGoesToTheRibbonAsPlainText_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("shown");
    QTest::newRow("marked text") << "x" + Notice + "今日特价-y" << "今日特价";
    QTest::newRow("cut at first dash") << Notice + "满100-减20-" << "满100";
    QTest::newRow("first marker wins") << Notice + "一-" + Notice + "二-" << "一";
    QTest::newRow("markup stays text") << Notice + "<b>粗体</b>-" << "<b>粗体</b>";
    QTest::newRow("no dash") << Notice + "没有结束" << "";
    QTest::newRow("no marker") << "nothing here-" << "";
  }
  void noticeGoesToTheRibbonAsPlainText() {
    QFETCH(QString, page);
    QFETCH(QString, shown);
    GuiHarness h;
    NoticePage notice(page);
    h.Start();
    auto *label = h.Find<QLabel>("标签31");
    QCOMPARE(label->text(), shown);
    // A QLabel left on automatic detection would render the <b> tag as bold type; plain text shows
    // the page's characters as they are.
    QCOMPARE(label->textFormat(), Qt::PlainText);
  }

  void unreachableNoticePageStartsNormally() {
    GuiHarness h;
    // A loopback port where normally nothing listens, so the fetch fails without depending on a
    // network.
    qputenv("KASSIMO_NOTICE_URL", "http://127.0.0.1:9/notice.txt");
    h.Start();
    // Reset ahead of the checks, since a failing one would skip it.
    qputenv("KASSIMO_NOTICE_URL", QByteArray());
    QCOMPARE(h.StatusText(), QStringLiteral("程序启动完成。数据库：SQLite ") +
                                 QDir::toNativeSeparators(h.FilePath("data1.mdb")));
    QVERIFY(h.Find<QLabel>("标签31")->text().isEmpty());
  }

  // The right marker is searched for only after the left one, so "]a[bc" gives nothing. In a
  // marker, "#引号" stands for a double quote: "k=#引号" matches k=" and the result is v.
  void textBetween_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("expected");
    QTest::newRow("between") << "a[x]b" << "[" << "]" << "x";
    QTest::newRow("empty between") << "a[]b" << "[" << "]" << "";
    QTest::newRow("no left") << "abc" << "[" << "]" << "";
    QTest::newRow("no right after left") << "]a[bc" << "[" << "]" << "";
    QTest::newRow("quote marker") << "k=\"v\";" << "k=#引号" << "#引号" << "v";
    QTest::newRow("case-sensitive") << "A[x]" << "a[" << "]" << "";
  }
  void textBetween() {
    QFETCH(QString, page);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, expected);
    QCOMPARE(app::TextBetween(page, left, right), expected);
  }

  void windowGeometryFromScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("expected");
    // The window is centred, with halves rounded down: (1024 - 800) / 2 = 112 and (768 - 695) / 2
    // = 36.5, giving 36. On the larger screen, (1920 - 1371) / 2 = 274.5 gives 274.
    QTest::newRow("1024x768") << QSize(1024, 768) << QRect(112, 36, 800, 695);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(274, 180, 1371, 720);
  }
  void windowGeometryFromScreen() {
    QFETCH(QSize, screen);
    QFETCH(QRect, expected);
    QCOMPARE(app::StartWindowGeometry(screen), expected);
  }

  void corruptDatabaseIsRefusedAndLeftUntouched() {
    GuiHarness h;
    QFile file(h.FilePath("data1.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray garbage = QByteArray("Standard Jet DB").repeated(100);
    file.write(garbage);
    file.close();
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    QVERIFY(h.Window().EndRequested());
    QVERIFY(h.AnsweredTexts().value(0).contains("data1.mdb"));
    QCOMPARE(FileBytes(h.FilePath("data1.mdb")), garbage);
    // A write-ahead log beside the file would mean that SQLite had begun to work on it.
    QVERIFY(!QFileInfo::exists(h.FilePath("data1.mdb-wal")));
  }

  // "详情请访问" on the ribbon tab "更多软件" opens the product page "官网地址"; without a web
  // address to open it is not shown.
  void productLinkOpensTheProductPage_data() {
    // Only http and https addresses with a host count as web pages; blanks around the address are
    // tolerated.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("shown");
    QTest::newRow("http") << "http://shop.example/kassimo" << true;
    QTest::newRow("https with blanks around") << " https://shop.example/a?b=1 " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("bare path") << "/usr/bin/xterm" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("no host") << "http://" << false;
  }
  void productLinkOpensTheProductPage() {
    QFETCH(QString, setting);
    QFETCH(bool, shown);
    GuiHarness h;
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "官网地址", setting);
    h.Start();
    // A widget on a tab that is not selected reports itself as invisible, so the tab must be
    // chosen before isVisible means anything.
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(5);
    auto *link = h.Find<QLabel>("超级链接框1");
    QCOMPARE(link->text(), QStringLiteral("详情请访问"));
    QCOMPARE(link->isVisible(), shown);
    if (!shown) return;
    OpenedUrls browser;
    QTest::mouseClick(link, Qt::LeftButton);
    // The address is opened without the blanks that surround it in the setting.
    QCOMPARE(browser.urls, QStringList{setting.trimmed()});
  }

  // The address is read at the click: one changed to something that is not a web page
  // after start-up is not opened.
  void productLinkReadsTheSettingWhenClicked() {
    GuiHarness h;
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "官网地址", "https://shop.example/");
    h.Start();
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(5);
    // The link is already showing because of the good address, so only a second check at the click
    // can stop this one.
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "官网地址", "file:///bin/sh");
    OpenedUrls browser;
    QTest::mouseClick(h.Find<QLabel>("超级链接框1"), Qt::LeftButton);
    QCOMPARE(browser.urls, QStringList{});
  }

  void followUsWindowOpensFromTheRibbonPicture() {
    GuiHarness h;
    h.Start();
    QString label;
    // The callback runs while the window is open and has to close it, so that the mouse press
    // below can return. The label text is copied out because it is compared after the window has
    // closed.
    h.AnswerWith([&label](QWidget *dialog) {
      label = dialog->findChild<QLabel *>("标签1")->text();
      QCOMPARE(dialog->size(), QSize(257, 294));
      dialog->close();
    });
    QTest::mousePress(h.Find<QWidget>("图片框23"), Qt::LeftButton);
    QCOMPARE(label, QStringLiteral(" 请关注我们的公众号，更多惊喜等着您"));
  }
};

QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"
