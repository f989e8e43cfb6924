#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "labels/barcode_symbol.h"
#include "labels/label_content.h"

// Where each part of a label goes, in printer dots (8 a millimetre at 203 dpi, 12 at 300).
// Texts are measured in character cells as a label printer's built-in Chinese font draws
// them: a half-width character takes one cell of 12 × 24 dots, a Chinese character two (the
// GB18030 bytes of the text); a text of scale n is n times as wide and high. The PDF and the
// system printer draw the same cells with a monospaced Chinese font, so what fits on one
// output fits on every other.
namespace labels {

inline constexpr int CellWidth = 12;
inline constexpr int CellHeight = 24;

struct LabelText {
  int x = 0;  // top left corner
  int y = 0;
  int scale = 1;
  QString text;
};

struct LabelBars {
  int x = 0;  // the left end of the symbol's quiet zone
  int y = 0;
  int height = 0;
  int module = 1;  // dots a module
  BarcodeSymbol symbol;
};

struct LabelLayout {
  int width = 0;
  int height = 0;
  int dotsPerMm = 8;
  QList<LabelText> texts;
  std::optional<LabelBars> bars;
};

// Cells a text takes at scale 1.
int TextCells(const QString &text);

// The layout of content on a label of widthMm × heightMm, or nothing when the label is too
// small for it: then *problem names what does not fit ("商品名称", "产地", "售价", "条码" …).
std::optional<LabelLayout> LayOutLabel(const LabelContent &content, double widthMm, double heightMm,
                                       int dotsPerMm, QString *problem);

}  // namespace labels
