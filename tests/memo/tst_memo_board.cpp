/*
 * Checks the text wrapping, layout, hit testing and colours of a board of memo cards by calling
 * plain functions with fixed input; no database or window is involved. Nearly all tests are driven
 * by tables: the slot ending in _data lists input and expected result, and its twin runs once for
 * each row. The layout functions build on each other in use: the plan gives the number of columns,
 * column count and scroll position give a card's origin, and the card's areas are offsets from
 * that origin.
 */
#include <QtTest>

#include "memo/memo_board.h"
#include "store/text_encoding.h"

using namespace memo;

class MemoBoardTest : public QObject {
  Q_OBJECT
 private slots:
  // A line is closed by the character that brings it to 37 bytes or more in GB18030, so its length
  // is 37 bytes or slightly above and no character is split. The expected lines are cut by left()
  // and mid(), which count UTF-16 units, not bytes.
  void wrapsOnGb18030Bytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString a40(40, u'a');
    const QString han20 = QString(20, QChar(0x4E2D));  // 中
    QTest::newRow("40 single bytes: 37, then 3") << a40 << QStringList{a40.left(37), a40.mid(37)};
    // Eighteen characters make 36 bytes, still short of 37; the 19th closes the line at 38.
    QTest::newRow("20 two-byte characters: 38 bytes, then 2")
        << han20 << QStringList{han20.left(19), han20.mid(19)};
    // One single byte ahead of two-byte characters: the 37th byte ends a character.
    const QString mixed = QStringLiteral("a") + QString(20, QChar(0x4E2D));
    // 1 + 18 × 2 = 37 bytes, so the first line holds 19 characters: the single byte and 18 of the
    // others.
    QTest::newRow("one single byte, then two-byte characters")
        << mixed << QStringList{mixed.left(19), mixed.mid(19)};
    QTest::newRow("exactly 37 bytes: no empty line after") << QString(37, u'b')
                                                           << QStringList{QString(37, u'b')};
    const QString a80(80, u'c');
    QTest::newRow("80 single bytes: 37, 37, 6")
        << a80 << QStringList{a80.left(37), a80.mid(37, 37), a80.mid(74)};
    const QString han40 = QString(40, QChar(0x6587));  // 文
    QTest::newRow("40 two-byte characters: 19, 19, 2")
        << han40 << QStringList{han40.left(19), han40.mid(19, 19), han40.mid(38)};
    // Four-byte characters (emoji, rare name characters) stay whole: the line runs on to
    // the end of the character that reaches the 37th byte.
    const QString grin = QStringLiteral("😀");
    // Nine emoji make 36 bytes and the tenth closes the line at 40. An emoji is two UTF-16 units,
    // so the text is built with repeated() and not from a single QChar.
    QTest::newRow("ten emoji: 40 bytes, one line") << grin.repeated(10)
                                                   << QStringList{grin.repeated(10)};
    QTest::newRow("eleven emoji: ten, then one")
        << grin.repeated(11) << QStringList{grin.repeated(10), grin};
    // 1 + 9 × 4 = 37, so the line closes one emoji earlier than without the leading byte.
    QTest::newRow("one single byte, then emoji: 37 bytes exactly")
        << QStringLiteral("a") + grin.repeated(10)
        << QStringList{QStringLiteral("a") + grin.repeated(9), grin};
    const QString rare = QStringLiteral("𠀀");  // U+20000, four bytes
    // 17 × 2 = 34 bytes, and the first rare character brings the line to 38. The second one starts
    // the next line.
    QTest::newRow("rare name characters after two-byte ones")
        << QString(17, QChar(0x4E2D)) + rare + rare + QStringLiteral("中")
        << QStringList{QString(17, QChar(0x4E2D)) + rare, rare + QStringLiteral("中")};
    // A two-byte character whose second byte is below 0x80 (丂 = 81 40) is still one
    // character of two bytes.
    const QString ext = QString(20, QChar(0x4E02));
    // 2 + 18 × 2 = 38 bytes. Counting only bytes from 0x80 up as halves of a character would put
    // the break elsewhere.
    QTest::newRow("second byte below 0x80") << QStringLiteral("ab") + ext
                                            << QStringList{QStringLiteral("ab") + ext.left(18),
                                                           ext.mid(18)};
  }
  void wrapsOnGb18030Bytes() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // The wrapped text is one string with CRLF between lines; a CRLF at the very end would show up
    // here as an extra empty line.
    QCOMPARE(WrapMemoText(text).split(QStringLiteral("\r\n")), lines);
  }

  void shortContentIsDrawnUnchanged_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("lineCount");
    QTest::newRow("35 bytes") << QString(35, u'x') << 1;
    QTest::newRow("17 two-byte characters") << QString(17, QChar(0x4E2D)) << 1;
    QTest::newRow("40 bytes wrap") << QString(40, u'x') << 2;
    // Empty content still gives one line, an empty one, and not an empty list.
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("ten emoji on one line") << QStringLiteral("😀").repeated(10) << 1;
  }
  void shortContentIsDrawnUnchanged() {
    QFETCH(QString, content);
    QFETCH(int, lineCount);
    const QStringList lines = MemoContentLines(content);
    QCOMPARE(lines.size(), lineCount);
    // Joined without a separator the lines must give the content back, so wrapping neither drops a
    // character nor leaves a line break in a line.
    QCOMPARE(lines.join(QString()), content);
  }

  void dateOnCardIsTheDayAtMidnight_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain date") << "2026年3月5日" << "2026年3月5日";
    QTest::newRow("time tail dropped") << "2026年3月5日14时30分" << "2026年3月5日";
  }
  void dateOnCardIsTheDayAtMidnight() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(MemoDateText(stored), shown);
  }

  // Rows are memos divided by columns, rounded up: five memos in two columns take three rows. The
  // bar appears if either the rows of the last drawing or those needed now do not fit the height,
  // and it takes 17 pixels off the canvas (671 to 654).
  void plansColumnsRowsAndScrollBar_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("previousRows");
    QTest::addColumn<int>("memos");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("canvasWidth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Box width 184 throughout: a tab control 889 wide leaves a 671-pixel canvas.
    QTest::newRow("671 pixels: two columns, five memos in three rows")
        << 496 << 889 << 0 << 5 << false << 671 << 2 << 3;
    QTest::newRow("rows of the last drawing do not fit: scroll bar, narrower canvas")
        << 400 << 889 << 3 << 5 << true << 654 << 2 << 3;
    QTest::newRow("rows that exactly fit keep the bar hidden")
        << 480 << 889 << 3 << 5 << false << 671 << 2 << 3;
    // The same 218 pixels go off the tab control as in the wide rows: 400 - 218 = 182. With one
    // column, three memos take three rows.
    QTest::newRow("narrow canvas still has one column") << 496 << 400 << 0 << 3 << false << 182
                                                        << 1 << 3;
    QTest::newRow("no memos: no rows") << 496 << 889 << 0 << 0 << false << 671 << 2 << 0;
    // The first drawing of a full board has no earlier rows to go by; the bar must show at
    // once, or the cards below the canvas could not be reached.
    QTest::newRow("first drawing of a full board shows the bar")
        << 496 << 889 << 0 << 12 << true << 654 << 2 << 6;
    // Six earlier rows would not fit into 400 pixels, but with no memos left they must not keep
    // the bar on screen.
    QTest::newRow("all memos gone: the bar goes at once")
        << 400 << 889 << 6 << 0 << false << 671 << 2 << 0;
  }
  void plansColumnsRowsAndScrollBar() {
    QFETCH(int, height);
    QFETCH(int, tabWidth);
    QFETCH(int, previousRows);
    QFETCH(int, memos);
    const MemoBoardPlan plan = PlanMemoBoard(height, tabWidth, 184, previousRows, memos);
    // QTEST compares with the column of that name in the current data row; the type given to
    // addColumn must be the type of the value compared.
    QTEST(plan.scrollBarShown, "shown");
    QTEST(plan.canvasWidth, "canvasWidth");
    QTEST(plan.columns, "columns");
    QTEST(plan.rowCount, "rows");
    if (plan.scrollBarShown) {
      // The bar's position and height are checked only when it is shown. For a tab control 889
      // wide its left edge is 889 - 44 = 845.
      QCOMPARE(plan.scrollBarLeft, tabWidth - 44);
      QCOMPARE(plan.scrollBarHeight, height);
    }
  }

  // With two columns, x is index % 2 times 260 and y is index / 2 times 140, less the scroll
  // position. Index 4 gives row 2, so y = 280, or 180 when scrolled by 100.
  void placesCardsInRowsForTheScrollPosition_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("first") << 0 << 0 << QPoint(0, 0);
    QTest::newRow("second, same row") << 1 << 0 << QPoint(260, 0);
    QTest::newRow("third starts row two") << 2 << 0 << QPoint(0, 140);
    QTest::newRow("fifth in row three") << 4 << 0 << QPoint(0, 280);
    QTest::newRow("scrolled by 100") << 4 << 100 << QPoint(0, 180);
  }
  void placesCardsInRowsForTheScrollPosition() {
    QFETCH(int, index);
    QFETCH(int, position);
    QTEST(MemoCardOrigin(index, 2, position), "origin");
  }

  // The areas of a card fit together: the delete square starts where the title ends (280 + 210 =
  // 490), and the body is as wide as both (210 + 30 = 240). The body ends at y = 190 + 90 = 280,
  // which is the origin of the next row, so a change to one size has to be carried through to the
  // others and to the row step.
  void cardAreasFollowTheOrigin() {
    const QPoint o(260, 140);
    // The band takes only the row's y and the canvas width: it runs across the whole canvas from x
    // = 0, whatever the card's column.
    QCOMPARE(MemoBandRect(140, 671), QRect(0, 140, 671, 20));
    QCOMPARE(MemoTitleRect(o), QRect(280, 160, 210, 30));
    QCOMPARE(MemoDeleteSquare(o), QRect(490, 160, 30, 30));
    QCOMPARE(MemoBodyRect(o), QRect(280, 190, 240, 90));
    // One pixel inside the delete square on each side, so the square's edge stays uncovered.
    QCOMPARE(MemoArmedSquare(o), QRect(491, 161, 28, 28));
    QCOMPARE(MemoDatePoint(o), QPoint(290, 170));
    QCOMPARE(MemoContentPoint(o), QPoint(290, 195));
  }

  // For a card at the origin the square starts at (230, 20) and is 30 wide and high. Points on 230
  // or 260 across, or on 20 or 50 down, count as outside, while (231, 21) is inside.
  void deleteSquareIsHitStrictlyInside_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << QPoint(245, 35) << true;
    QTest::newRow("just inside the corner") << QPoint(231, 21) << true;
    QTest::newRow("left edge") << QPoint(230, 35) << false;
    QTest::newRow("right edge") << QPoint(260, 35) << false;
    QTest::newRow("top edge") << QPoint(245, 20) << false;
    QTest::newRow("bottom edge") << QPoint(245, 50) << false;
    QTest::newRow("title bar") << QPoint(100, 35) << false;
  }
  void deleteSquareIsHitStrictlyInside() {
    QFETCH(QPoint, pointer);
    QTEST(InMemoDeleteSquare(QPoint(0, 0), pointer), "inside");
  }

  void bodyColourFollowsTheKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("ordinary") << "1" << 119 << 187 << 255;
    QTest::newRow("shortage") << "2" << 129 << 254 << 255;
    QTest::newRow("agreement") << "3" << 181 << 255 << 250;
    // "0" and unknown kinds share one fallback colour, so a memo with an unexpected kind can still
    // be drawn.
    QTest::newRow("no kind") << "0" << 216 << 216 << 0;
    QTest::newRow("anything else") << "x" << 216 << 216 << 0;
  }
  void bodyColourFollowsTheKind() {
    QFETCH(QString, kind);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // as separating macro arguments.
    QCOMPARE(MemoBodyColour(kind), (MemoRgb{r, g, b}));
  }
};

// QPoint and QRect belong to QtCore, so a run without a GUI application is enough.
QTEST_GUILESS_MAIN(MemoBoardTest)
#include "tst_memo_board.moc"
