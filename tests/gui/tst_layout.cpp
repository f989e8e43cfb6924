#include <QtTest>

#include "gui_helper.h"
#include "store/ini_file.h"
#include "ui/column_widths.h"

namespace {
QString Widths(GuiHarness &h, const QString &key) {
  return store::ReadIni(h.FilePath("config.ini"), "列表间距", key, "<missing>");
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

  void windowPartsFollowTheSize() {
    GuiHarness h;
    h.Start();
    h.Window().resize(1000, 800);
    QCoreApplication::processEvents();
    auto *ribbon = h.Find<QWidget>("高级选择夹1");
    auto *content = h.Find<QWidget>("高级选择夹8");
    auto *status = h.Find<QWidget>("状态栏");
    QCOMPARE(ribbon->geometry(), QRect(-1, 0, 1001, ribbon->height()));
    QCOMPARE(content->geometry(), QRect(-1, ribbon->height() - 1, 1001, 800 - ribbon->height() - status->height() - 38));
    QCOMPARE(status->geometry().topLeft(), QPoint(10, ribbon->height() + content->height() - 1));
    QCOMPARE(h.Find<QWidget>("标签8")->geometry().topLeft(), QPoint(10, ribbon->height() + 4));
  }

  void columnWidthTextRoundTrips() {
    GuiHarness h;
    h.Start();
    auto *list = h.Find<ui::ListView>("超级列表框9");
    list->SetColumns({{"a", 70}, {"b", 60}, {"c", 100}});
    QCOMPARE(ui::ColumnWidths(list), QStringLiteral("70；60；100；"));
    ui::ApplyColumnWidths(list, "30；40；");
    QCOMPARE(ui::ColumnWidths(list), QStringLiteral("30；40；100；"));
    ui::ApplyColumnWidths(list, "");
    QCOMPARE(ui::ColumnWidths(list), QStringLiteral("30；40；100；"));
    ui::ApplyColumnWidths(list, "51；52；53；54；55；");
    QCOMPARE(ui::ColumnWidths(list), QStringLiteral("51；52；53；"));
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
