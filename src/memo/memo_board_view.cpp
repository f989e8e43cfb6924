#include "memo/memo_board_view.h"

#include <QPainter>

namespace memo {

namespace {

QColor Colour(MemoRgb c) { return QColor(c.r, c.g, c.b); }

void PaintCross(QPainter &painter, QPoint origin, MemoRgb colour) {
  painter.setPen(QPen(Colour(colour), 3));
  for (const auto &[from, to] : MemoCrossLines(origin)) painter.drawLine(from, to);
}

}  // namespace

QList<DrawnMemoCard> PaintMemoBoard(QImage &image, const QList<Memo> &memos, int columns,
                                    int canvasWidth, int position) {
  QList<DrawnMemoCard> cards;
  QPainter painter(&image);
  // A fresh background, so a deleted card or a scrolled row leaves no trace behind.
  painter.fillRect(image.rect(), Qt::white);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  int lastY = -position;
  for (int k = 0; k < memos.size(); ++k) {
    const Memo &memo = memos[k];
    const QPoint o = MemoCardOrigin(k, columns, position);
    lastY = o.y();
    cards.append({o, memo.date, memo.content, false});
    // Rows above or below the canvas would only be clipped away.
    if (o.y() + MemoRowPitch + MemoGap < 0 || o.y() >= image.height()) continue;
    if (k % columns == 0) painter.fillRect(MemoBandRect(o.y(), canvasWidth), Colour(MemoBandColour));
    painter.fillRect(MemoTitleRect(o), Colour(MemoTitleColour));
    painter.fillRect(MemoDeleteSquare(o), Colour(MemoSquareColour));
    const QRect body = MemoBodyRect(o);
    painter.fillRect(body, Colour(MemoBodyColour(memo.kind)));
    painter.setPen(Qt::black);
    const QPoint datePoint = MemoDatePoint(o);
    painter.drawText(QRect(datePoint, MemoDeleteSquare(o).bottomLeft()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, MemoDateText(memo.date));
    // The text stays inside its card's body.
    const QPoint contentPoint = MemoContentPoint(o);
    painter.save();
    painter.setClipRect(body);
    painter.drawText(QRect(contentPoint, body.bottomRight()), Qt::AlignLeft | Qt::AlignTop,
                     MemoContentLines(memo.content).join(QLatin1Char('\n')));
    painter.restore();
    PaintCross(painter, o, MemoCrossColour);
  }
  if (!memos.isEmpty()) {
    painter.fillRect(MemoBandRect(lastY + MemoRowPitch, canvasWidth), Colour(MemoBandColour));
  }
  return cards;
}

void PaintMemoDeleteSquare(QImage &image, QPoint origin, bool armed) {
  QPainter painter(&image);
  const QColor fill = Colour(armed ? MemoArmedColour : MemoSquareColour);
  painter.setPen(fill);
  painter.setBrush(fill);
  // Outline and fill together cover the square from its first to its last pixel.
  const QRect square = MemoArmedSquare(origin);
  painter.drawRect(square.adjusted(0, 0, -1, -1));
  PaintCross(painter, origin, armed ? MemoArmedCrossColour : MemoCrossColour);
}

}  // namespace memo
