#include "memo/memo_board.h"

#include <QDateTime>

#include "store/text_encoding.h"
#include "store/value_text.h"

namespace memo {

QList<Memo> LoadMemoList(store::Database &db) {
  QList<Memo> memos;
  db.Each(QStringLiteral("SELECT \"类型\", \"时间\", \"内容\" FROM \"记事板\" ORDER BY rowid"), {},
          [&memos](const store::Row &row) {
            memos.append({row.value(0), row.value(1), row.value(2)});
            return true;
          });
  return memos;
}

QString WrapMemoText(const QString &text) {
  // Character by character, counting each one's GB18030 bytes (one, two, or four for emoji
  // and rare name characters): a line ends after the character that reaches 37 bytes, so
  // it holds 37 bytes, or up to three more when that character is wider, and no character is
  // ever cut in half.
  QString wrapped;
  wrapped.reserve(text.size() + text.size() / 16 + 2);
  int count = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() &&
                                    text[i + 1].isLowSurrogate()
                                ? 2
                                : 1;
    const QStringView character = QStringView(text).mid(i, width);
    wrapped += character;
    i += width;
    count += character.size() == 1 && character[0].unicode() < 0x80
                 ? 1
                 : store::Gb18030Length(character.toString());
    if (count < MemoWrapWidth) continue;
    if (i < text.size()) wrapped += QStringLiteral("\r\n");
    count = 0;
  }
  return wrapped;
}

QStringList MemoContentLines(const QString &content) {
  if (store::Gb18030Length(content) < MemoWrapWidth - 1) return {content};
  return WrapMemoText(content).split(QStringLiteral("\r\n"));
}

QString MemoDateText(const QString &storedDate) {
  return store::DateTimeText(QDateTime(store::ReadDateTime(storedDate).date(), QTime(0, 0)));
}

MemoBoardPlan PlanMemoBoard(int canvasHeight, int tabWidth, int boxWidth, int previousRowCount,
                            int memoCount) {
  auto plan = [&](int rowsBefore) {
    MemoBoardPlan p;
    p.scrollBarShown =
        double(canvasHeight) - double(rowsBefore) * (MemoRowPitch + MemoGap) < -0.0000001;
    p.scrollBarLeft = tabWidth - 44;
    p.scrollBarHeight = canvasHeight;
    p.canvasWidth = tabWidth - boxWidth - (p.scrollBarShown ? 51 : 34);
    p.columns = qMax(1, p.canvasWidth / MemoColumnPitch);
    p.rowCount = (memoCount + p.columns - 1) / p.columns;
    return p;
  };
  MemoBoardPlan p = plan(previousRowCount);
  // The scroll bar follows the rows of the previous drawing; when the memos changed so much
  // that it would be wrong now (the first drawing of a full board), decide again once.
  const MemoBoardPlan again = plan(p.rowCount);
  if (again.scrollBarShown != p.scrollBarShown) p = again;
  return p;
}

QPoint MemoCardOrigin(int index, int columns, int position) {
  return {(index % columns) * MemoColumnPitch, (index / columns) * MemoRowPitch - position};
}

namespace {
QRect Span(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}
}  // namespace

QRect MemoBandRect(int y, int canvasWidth) { return Span(0, y, canvasWidth, y + MemoGap); }
QRect MemoTitleRect(QPoint o) { return Span(o.x() + 20, o.y() + 20, o.x() + 230, o.y() + 50); }
QRect MemoDeleteSquare(QPoint o) {
  return Span(o.x() + 230, o.y() + 20, o.x() + 260, o.y() + 50);
}
QRect MemoArmedSquare(QPoint o) { return Span(o.x() + 231, o.y() + 21, o.x() + 259, o.y() + 49); }
QRect MemoBodyRect(QPoint o) { return Span(o.x() + 20, o.y() + 50, o.x() + 260, o.y() + 140); }
QPoint MemoDatePoint(QPoint o) { return {o.x() + 30, o.y() + 30}; }
QPoint MemoContentPoint(QPoint o) { return {o.x() + 30, o.y() + 55}; }

QList<QPair<QPoint, QPoint>> MemoCrossLines(QPoint o) {
  return {{{o.x() + 235, o.y() + 25}, {o.x() + 255, o.y() + 45}},
          {{o.x() + 255, o.y() + 25}, {o.x() + 235, o.y() + 45}}};
}

bool InMemoDeleteSquare(QPoint o, QPoint p) {
  return o.x() + 230 < p.x() && p.x() < o.x() + 260 && o.y() + 20 < p.y() && p.y() < o.y() + 50;
}

MemoRgb MemoBodyColour(const QString &kind) {
  if (kind == QLatin1String("1")) return {119, 187, 255};
  if (kind == QLatin1String("2")) return {129, 254, 255};
  if (kind == QLatin1String("3")) return {181, 255, 250};
  return {216, 216, 0};
}

}  // namespace memo
