#pragma once

#include <QImage>
#include <QList>
#include <QPoint>

#include "memo/memo_board.h"

// Painting the memo board into the canvas's kept image.
namespace memo {

struct DrawnMemoCard {
  QPoint origin;
  QString date;
  QString content;
  bool armed = false;
};

// Clears the image and paints every card for the scroll position; returns the cards drawn.
QList<DrawnMemoCard> PaintMemoBoard(QImage &image, const QList<Memo> &memos, int columns,
                                    int canvasWidth, int position);
// The delete square of one card, armed (red, white cross) or plain.
void PaintMemoDeleteSquare(QImage &image, QPoint origin, bool armed);

}  // namespace memo
