#include <QCalendarWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include "gui_helper.h"
#include "memo/memo_panel.h"
#include "store/text_encoding.h"
#include "ui/canvas.h"

namespace {

const QRgb Band = qRgb(0, 136, 255);
const QRgb Title = qRgb(0, 224, 128);
const QRgb Square = qRgb(216, 216, 0);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Red = qRgb(255, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Kind1 = qRgb(119, 187, 255);
const QRgb Kind2 = qRgb(129, 254, 255);
const QRgb Kind3 = qRgb(181, 255, 250);
const QRgb Olive = qRgb(216, 216, 0);

// The window width that leaves the memo canvas 671 pixels wide (two columns).
constexpr int TwoColumnWindowWidth = 888;

void OpenBoard(GuiHarness &h) {
  h.Window().resize(TwoColumnWindowWidth, 900);
  QCoreApplication::processEvents();
  h.Click("按钮19");
  h.Find<QCalendarWidget>("月历5")->setSelectedDate(QDate(2026, 3, 5));
}

void CreateMemo(GuiHarness &h, const QString &text, const QString &radio = QString()) {
  if (!radio.isEmpty()) h.Click(radio);
  h.Type("编辑框9", text);
  h.Click("按钮22");
}

QRgb Pixel(GuiHarness &h, int x, int y) {
  return h.Find<ui::Canvas>("画板1")->Image().pixel(x, y) | 0xFF000000;
}

void Mouse(GuiHarness &h, QEvent::Type type, QPoint pos) {
  auto *canvas = h.Find<ui::Canvas>("画板1");
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, pos, canvas->mapToGlobal(pos), button,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &event);
  QCoreApplication::processEvents();
}
void MoveTo(GuiHarness &h, QPoint pos) { Mouse(h, QEvent::MouseMove, pos); }
void ClickAt(GuiHarness &h, QPoint pos) {
  Mouse(h, QEvent::MouseButtonPress, pos);
  Mouse(h, QEvent::MouseButtonRelease, pos);
}

store::Rows Memos(GuiHarness &h) {
  return h.Db().Query("SELECT \"类型\", \"时间\", \"内容\" FROM \"记事板\" ORDER BY rowid");
}

QString MemoBox(GuiHarness &h) { return h.Find<QPlainTextEdit>("编辑框9")->toPlainText(); }

void WriteMemoFile(GuiHarness &h, const QString &text) {
  QFile file(h.FilePath("备忘录.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(store::ToGb18030(text));
}
QString MemoFile(GuiHarness &h) {
  QFile file(h.FilePath("备忘录.txt"));
  return file.open(QIODevice::ReadOnly) ? store::FromGb18030(file.readAll()) : QString();
}

#define QCOMPARE_RGB(actual, expected) \
  QCOMPARE(QColor(actual).name(), QColor(expected).name())

}  // namespace

class MemoBoardGuiTest : public QObject {
  Q_OBJECT
 private slots:
  void fiveMemosFillThreeRowsOnATwoColumnCanvas() {
    GuiHarness h;
    h.Start();
    OpenBoard(h);
    CreateMemo(h, "没选类型");
    CreateMemo(h, "缺可乐两箱", "单选框20");
    CreateMemo(h, "交电费", "单选框19");
    CreateMemo(h, "与供货商约定月结", "单选框21");
    CreateMemo(h, "盘点", "单选框19");

    QCOMPARE(h.Find<ui::Canvas>("画板1")->width(), 671);
    QVERIFY(!h.Find<QScrollBar>("纵向滚动条1")->isVisible());
    QCOMPARE(h.Window().Panels().memo->MemoRowCount(), 3);
    const store::Rows rows = Memos(h);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], (QStringList{"0", "2026年3月5日", "没选类型"}));
    QCOMPARE(rows[1][0], QStringLiteral("2"));
    QCOMPARE(rows[3][0], QStringLiteral("3"));
    QCOMPARE(h.Find<QPlainTextEdit>("编辑框9")->toPlainText(), QString());

    // A band above each of the three rows and one under the last, across the canvas.
    for (int y : {5, 145, 285, 425}) {
      QCOMPARE_RGB(Pixel(h, 2, y), Band);
      QCOMPARE_RGB(Pixel(h, 668, y), Band);
    }
    // Cards 0 and 1 in row one, 2 and 3 in row two, card 4 alone in row three.
    const QList<QPair<QPoint, QRgb>> cards = {
        {{0, 0}, Olive}, {{260, 0}, Kind2}, {{0, 140}, Kind1}, {{260, 140}, Kind3}, {{0, 280}, Kind1}};
    for (const auto &[o, body] : cards) {
      QCOMPARE_RGB(Pixel(h, o.x() + 22, o.y() + 22), Title);
      QCOMPARE_RGB(Pixel(h, o.x() + 232, o.y() + 22), Square);
      QCOMPARE_RGB(Pixel(h, o.x() + 245, o.y() + 35), Grey);
      QCOMPARE_RGB(Pixel(h, o.x() + 255, o.y() + 135), body);
      QCOMPARE_RGB(Pixel(h, o.x() + 10, o.y() + 100), White);  // left margin
    }
    QCOMPARE_RGB(Pixel(h, 400, 380), White);  // no sixth card
    // Opening the page sets the scroll range from the rows: (rows + 10) row pitches less the
    // bar's height.
    h.Click("按钮19");
    auto *bar = h.Find<QScrollBar>("纵向滚动条1");
    QCOMPARE(bar->maximum(), 13 * 140 - bar->height());
  }

  void textThatCannotBeStoredIsNotCreated_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty text does nothing") << QString() << QString();
    QTest::newRow("251 characters are refused")
        << QString(251, u'x')
        << QStringLiteral("错误：备忘内容最多250个字符，当前为251个字符，请删减后再创建。");
  }
  void textThatCannotBeStoredIsNotCreated() {
    QFETCH(QString, text);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    OpenBoard(h);
    h.Find<QLabel>("状态栏")->setText(QString());
    CreateMemo(h, text, "单选框19");
    QCOMPARE(Memos(h).size(), 0);
    QCOMPARE(h.StatusText(), status);
    // The refused text stays for the user to shorten.
    QCOMPARE(h.Find<QPlainTextEdit>("编辑框9")->toPlainText(), text);
  }

  void hoverArmsTheDeleteSquareAndMovingOffRestoresIt() {
    GuiHarness h;
    h.Start();
    OpenBoard(h);
    CreateMemo(h, "一");
    CreateMemo(h, "二");
    MoveTo(h, {245, 35});
    QCOMPARE_RGB(Pixel(h, 232, 22), Red);
    QCOMPARE_RGB(Pixel(h, 245, 35), White);
    QCOMPARE_RGB(Pixel(h, 230, 20), Square);  // the armed square sits one pixel inside
    QCOMPARE_RGB(Pixel(h, 492, 22), Square);
    // Straight onto the next card's square: the first goes back, the second arms.
    MoveTo(h, {500, 30});
    QCOMPARE_RGB(Pixel(h, 232, 22), Square);
    QCOMPARE_RGB(Pixel(h, 245, 35), Grey);
    QCOMPARE_RGB(Pixel(h, 492, 22), Red);
    MoveTo(h, {100, 100});
    QCOMPARE_RGB(Pixel(h, 492, 22), Square);
    QCOMPARE_RGB(Pixel(h, 505, 35), Grey);
    // The edge of the square does not arm it.
    MoveTo(h, {230, 35});
    QCOMPARE_RGB(Pixel(h, 232, 22), Square);
  }

  void clickOnArmedSquareAsksBeforeDeleting_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("OK deletes at once") << int(QMessageBox::Ok) << QStringList{"二"};
    QTest::newRow("Cancel keeps the memo") << int(QMessageBox::Cancel) << QStringList{"一", "二"};
  }
  void clickOnArmedSquareAsksBeforeDeleting() {
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    GuiHarness h;
    h.Start();
    OpenBoard(h);
    CreateMemo(h, "一", "单选框19");
    CreateMemo(h, "二", "单选框20");
    MoveTo(h, {245, 35});
    h.AnswerMessageBox(QMessageBox::StandardButton(answer));
    ClickAt(h, {245, 35});
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.AnsweredTexts(), QStringList{"点击确定删除此条记录。"});
    QStringList contents;
    for (const QStringList &row : Memos(h)) contents << row[2];
    QCOMPARE(contents, left);
    // The board is drawn again at once: the first card shows the first memo left.
    QCOMPARE_RGB(Pixel(h, 255, 135), left.size() == 1 ? Kind2 : Kind1);
    QCOMPARE_RGB(Pixel(h, 515, 135), left.size() == 1 ? White : Kind2);
    // No square is armed after the drawing.
    QCOMPARE_RGB(Pixel(h, 232, 22), Square);
  }

  void duplicateMemosDeleteTheFirstRecord() {
    GuiHarness h;
    h.Start();
    OpenBoard(h);
    CreateMemo(h, "同样的话", "单选框19");
    CreateMemo(h, "同样的话", "单选框20");
    MoveTo(h, {505, 35});  // the second card
    h.AnswerMessageBox(QMessageBox::Ok);
    ClickAt(h, {505, 35});
    const store::Rows rows = Memos(h);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], QStringLiteral("2"));
  }

  void clickWithNothingArmedOnlyRedraws() {
    GuiHarness h;
    h.Start();
    OpenBoard(h);
    CreateMemo(h, "一");
    MoveTo(h, {100, 100});
    h.AnswerMessageBox(QMessageBox::Ok);  // must stay unused
    ClickAt(h, {245, 35});
    QVERIFY(!h.AllAnswered());
    QCOMPARE(Memos(h).size(), 1);
    QCOMPARE_RGB(Pixel(h, 255, 135), Olive);
  }

  void fullBoardScrollsFromTheFirstDrawing() {
    GuiHarness h;
    h.Start();
    for (int i = 0; i < 12; ++i) {
      h.Db().Exec("INSERT INTO \"记事板\" (\"类型\", \"时间\", \"内容\") VALUES (?1, '2026年3月5日', ?2)",
                  {i < 2 ? "1" : "2", QString::number(i)});
    }
    h.Restart();
    OpenBoard(h);
    auto *bar = h.Find<QScrollBar>("纵向滚动条1");
    QVERIFY(bar->isVisible());
    QCOMPARE(h.Find<ui::Canvas>("画板1")->width(), 671 - 17);
    QCOMPARE(h.Window().Panels().memo->MemoRowCount(), 6);
    QCOMPARE_RGB(Pixel(h, 255, 135), Kind1);
    bar->setValue(140);
    QCOMPARE_RGB(Pixel(h, 2, 5), Band);  // the second row's band at the top
    QCOMPARE_RGB(Pixel(h, 255, 135), Kind2);
  }

  // The scratch text typed on the page outlives a visit to another page: leaving stores it,
  // and coming back (which reads the file) shows what was typed, not the older file.
  void typedTextSurvivesLeavingThePage() {
    GuiHarness h;
    WriteMemoFile(h, "上次留下的");
    h.Start();
    h.Click("按钮19");
    QCOMPARE(MemoBox(h), QStringLiteral("上次留下的"));
    h.Type("编辑框9", "刚写的\n第二行");
    h.Click("按钮6");
    QCOMPARE(MemoFile(h), QStringLiteral("刚写的\n第二行"));
    h.Click("按钮19");
    QCOMPARE(MemoBox(h), QStringLiteral("刚写的\n第二行"));
  }

  // A file that cannot be written says so, and the typed text is not read over on return.
  void unsavableTextStaysInTheBoxAndIsReported() {
    GuiHarness h;
    QVERIFY(QDir(h.RunDirectory()).mkdir("备忘录.txt"));  // a folder where the file belongs
    h.Start();
    h.Click("按钮19");
    h.Type("编辑框9", "刚写的");
    h.Click("按钮6");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：备忘录未能保存：")),
             qPrintable(h.StatusText()));
    h.Click("按钮19");
    QCOMPARE(MemoBox(h), QStringLiteral("刚写的"));
  }
};

QTEST_MAIN(MemoBoardGuiTest)
#include "tst_memo.moc"
