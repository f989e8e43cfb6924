#include "labels/label_layout.h"

#include <algorithm>
#include <cmath>

#include "store/text_encoding.h"

namespace labels {

namespace {

int Dots(double mm, int dotsPerMm) { return int(std::lround(mm * dotsPerMm)); }

// Lines of at most cells cells, broken between characters.
QStringList Wrapped(const QString &text, int cells) {
  QStringList lines;
  QString line;
  int used = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    const int width = TextCells(character);
    if (used + width > cells && !line.isEmpty()) {
      lines.append(line);
      line.clear();
      used = 0;
    }
    line += character;
    used += width;
    i += length;
  }
  if (!line.isEmpty()) lines.append(line);
  return lines;
}

int Width(const QString &text, int scale = 1) { return TextCells(text) * CellWidth * scale; }

}  // namespace

int TextCells(const QString &text) { return store::Gb18030Length(text); }

std::optional<LabelLayout> LayOutLabel(const LabelContent &content, double widthMm, double heightMm,
                                       int dotsPerMm, QString *problem) {
  LabelLayout l;
  l.width = Dots(widthMm, dotsPerMm);
  l.height = Dots(heightMm, dotsPerMm);
  l.dotsPerMm = dotsPerMm;
  // Two millimetres stay blank all round: a label is never cut or placed exactly.
  const int margin = Dots(2, dotsPerMm);
  const int gap = std::max(2, dotsPerMm / 2);
  const int left = margin;
  const int right = l.width - margin;
  const int top = margin;
  const int bottom = l.height - margin;
  const int innerWidth = right - left;
  auto refuse = [&](const QString &what) -> std::optional<LabelLayout> {
    *problem = what;
    return std::nullopt;
  };
  if (innerWidth <= 0 || bottom <= top) return refuse(QStringLiteral("商品名称"));

  // The name: large on one line when it fits, else small on at most two.
  int y = top;
  if (Width(content.name, 2) <= innerWidth) {
    l.texts.append({left, y, 2, content.name});
    y += 2 * CellHeight + gap;
  } else {
    const QStringList lines = Wrapped(content.name, innerWidth / CellWidth);
    if (lines.size() > 2) return refuse(QStringLiteral("商品名称"));
    for (const QString &line : lines) {
      l.texts.append({left, y, 1, line});
      y += CellHeight;
    }
    y += gap;
  }

  // The facts, two to a row where both fit in half the width.
  const int half = (innerWidth - gap) / 2;
  for (qsizetype i = 0; i < content.facts.size();) {
    const QString &fact = content.facts[i];
    if (Width(fact) > innerWidth) return refuse(fact.section(QStringLiteral("："), 0, 0));
    l.texts.append({left, y, 1, fact});
    if (Width(fact) <= half && i + 1 < content.facts.size() &&
        Width(content.facts[i + 1]) <= half) {
      l.texts.append({left + half + gap, y, 1, content.facts[i + 1]});
      i += 2;
    } else {
      i += 1;
    }
    y += CellHeight + gap;
  }

  // Below them: the barcode over its digits on the left, the price column on the right.
  const int blockTop = y;
  const int digitsTop = bottom - CellHeight;
  const std::optional<BarcodeSymbol> symbol = EncodeBarcode(content.barcode);
  // A module of a quarter millimetre: 80 % of the nominal EAN size, still read by scanners.
  const int module = std::max(1, Dots(0.25, dotsPerMm));
  const int barsWidth = symbol ? symbol->modules * module : 0;
  const int digitsWidth = Width(content.barcode);
  const int zoneWidth = std::max(barsWidth, digitsWidth);
  if (zoneWidth > innerWidth || (!content.barcode.isEmpty() && digitsTop < blockTop)) {
    return refuse(QStringLiteral("条码"));
  }
  if (!content.barcode.isEmpty()) {
    l.texts.append({left + (zoneWidth - digitsWidth) / 2, digitsTop, 1, content.barcode});
  }
  if (symbol) {
    const int barsBottom = digitsTop - gap / 2;
    const int barsHeight = std::min(Dots(15, dotsPerMm), barsBottom - blockTop);
    if (barsHeight < Dots(5, dotsPerMm)) return refuse(QStringLiteral("条码"));
    l.bars = LabelBars{left + (zoneWidth - barsWidth) / 2, barsBottom - barsHeight, barsHeight,
                       module, *symbol};
  }

  const int columnLeft = zoneWidth > 0 ? left + zoneWidth + 2 * gap : left;
  const int columnWidth = right - columnLeft;
  if (Width(content.priceCaption) > columnWidth) return refuse(QStringLiteral("售价"));
  if (Width(content.memberLine) > columnWidth) return refuse(QStringLiteral("会员价"));
  if (Width(content.date) > columnWidth) return refuse(QStringLiteral("日期"));
  // Under the price: the member price, then the date on the bottom line.
  const int below = (content.memberLine.isEmpty() ? 0 : CellHeight + gap) + CellHeight;
  const int priceTop = blockTop + CellHeight + gap;
  const int room = bottom - below - gap - priceTop;
  int scale = 0;
  for (int s = 4; s >= 1 && scale == 0; --s) {
    if (Width(content.price, s) <= columnWidth && CellHeight * s <= room) scale = s;
  }
  if (scale == 0) return refuse(QStringLiteral("售价"));
  l.texts.append({columnLeft, blockTop, 1, content.priceCaption});
  l.texts.append({columnLeft, priceTop, scale, content.price});
  if (!content.memberLine.isEmpty()) {
    l.texts.append({columnLeft, bottom - CellHeight - gap - CellHeight, 1, content.memberLine});
  }
  l.texts.append({columnLeft, bottom - CellHeight, 1, content.date});
  return l;
}

}  // namespace labels
