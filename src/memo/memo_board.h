#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The memo board's rules without widgets: the memos of 记事板, the wrapping of a memo's text
// and where each card, band and delete square lands on the canvas.
namespace memo {

struct Memo {
  QString kind;     // 类型: "1" ordinary, "2" shortage, "3" agreement, "0" none chosen
  QString date;     // 时间 as stored
  QString content;  // 内容
};

// The memos in table order.
QList<Memo> LoadMemoList(store::Database &db);

inline constexpr int MemoColumnPitch = 260;
inline constexpr int MemoRowPitch = 140;
inline constexpr int MemoGap = 20;
inline constexpr int MemoWrapWidth = 37;  // bytes
inline constexpr int MemoContentMaxLength = 250;

// Breaks the text into lines of 37 GB18030 bytes ("\r\n"), running on to the end of the
// character that reaches the 37th byte (one byte more for a two-byte character, up to three
// for a four-byte one), so no character is split.
QString WrapMemoText(const QString &text);
// The lines written in a card's body: short texts unchanged, longer ones wrapped.
QStringList MemoContentLines(const QString &content);
// The date written on a card's title bar: the stored date at midnight.
QString MemoDateText(const QString &storedDate);

// What one drawing decides before any card is drawn.
struct MemoBoardPlan {
  bool scrollBarShown = false;
  int scrollBarLeft = 0;
  int scrollBarHeight = 0;
  int canvasWidth = 0;
  int columns = 1;
  int rowCount = 0;  // MemoRowCount
};

// canvasHeight H, tabWidth T (the content tab control), boxWidth P (newMemoPanel), the row count of
// the previous drawing and the number of memos.
MemoBoardPlan PlanMemoBoard(int canvasHeight, int tabWidth, int boxWidth, int previousRowCount,
                            int memoCount);

// A card's place for the scroll position: its origin.
QPoint MemoCardOrigin(int index, int columns, int position);

// The filled areas of a card with origin o; a rectangle covers (left, top) up to but not
// including (right, bottom).
QRect MemoBandRect(int y, int canvasWidth);
QRect MemoTitleRect(QPoint o);
QRect MemoDeleteSquare(QPoint o);
QRect MemoArmedSquare(QPoint o);
QRect MemoBodyRect(QPoint o);
QPoint MemoDatePoint(QPoint o);
QPoint MemoContentPoint(QPoint o);
// The two strokes of the delete square's cross.
QList<QPair<QPoint, QPoint>> MemoCrossLines(QPoint o);
// Strictly inside the delete square.
bool InMemoDeleteSquare(QPoint o, QPoint pointer);

struct MemoRgb {
  int r, g, b;
  bool operator==(const MemoRgb &) const = default;
};
inline constexpr MemoRgb MemoBandColour{0, 136, 255};
inline constexpr MemoRgb MemoTitleColour{0, 224, 128};
inline constexpr MemoRgb MemoSquareColour{216, 216, 0};
inline constexpr MemoRgb MemoCrossColour{128, 128, 128};
inline constexpr MemoRgb MemoArmedColour{255, 0, 0};
inline constexpr MemoRgb MemoArmedCrossColour{255, 255, 255};
MemoRgb MemoBodyColour(const QString &kind);

}  // namespace memo
