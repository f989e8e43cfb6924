#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace store {

// Turns stored cells into texts, giving every cell of the same bytes the very same shared
// text: a report of a hundred thousand rows then holds each category, unit and price once
// instead of once a row, and makes and frees that many fewer texts. For columns whose values
// repeat; a column of unique values (barcodes, numbers) gains nothing from it.
class TextPool {
 public:
  // The cell's text, as Cells::Text makes it (no data(): the null text).
  QString Text(QByteArrayView utf8);

 private:
  QHash<QByteArray, QString> m_texts;
};

}  // namespace store
