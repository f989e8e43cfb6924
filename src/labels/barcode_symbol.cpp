#include "labels/barcode_symbol.h"

#include <zint.h>

#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace labels {

namespace {

// A scanner needs ten modules of white on each side of a Code 128 symbol.
constexpr int Code128QuietZone = 10;

struct SymbolDeleter {
  void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// The bars of a symbol from zint's vector output, at one unit a module; nothing when zint
// refuses the data (or only warns that it bent it to fit).
std::optional<BarcodeSymbol> Encode(int symbology, const QByteArray &data) {
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) return std::nullopt;
  symbol->symbology = symbology;
  symbol->show_hrt = 0;  // the digits are written by the label itself
  symbol->scale = 0.5f;  // zint's vectors take two units a module at scale 1
  symbol->guard_descent = 0;
  symbol->input_mode = DATA_MODE;
  const int result = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
  if (result != 0 || !symbol->vector) return std::nullopt;
  BarcodeSymbol s;
  s.modules = int(std::lround(symbol->vector->width));
  for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next) {
    s.bars.append({int(std::lround(r->x)), int(std::lround(r->width))});
  }
  if (s.bars.isEmpty()) return std::nullopt;
  s.quietLeft = s.bars.first().x;
  return s;
}

}  // namespace

std::optional<BarcodeSymbol> EncodeBarcode(const QString &barcode) {
  static const QRegularExpression thirteenDigits(QStringLiteral("^[0-9]{13}$"));
  if (thirteenDigits.match(barcode).hasMatch()) {
    // zint checks the check digit of a 13-digit EAN itself.
    if (std::optional<BarcodeSymbol> ean = Encode(BARCODE_EANX, barcode.toLatin1())) {
      ean->symbology = Symbology::Ean13;
      ean->data = barcode;
      return ean;
    }
  }
  static const QRegularExpression printable(QStringLiteral("^[\\x20-\\x7e]+$"));
  if (!printable.match(barcode).hasMatch()) return std::nullopt;
  std::optional<BarcodeSymbol> code = Encode(BARCODE_CODE128, barcode.toLatin1());
  if (!code) return std::nullopt;
  code->symbology = Symbology::Code128;
  code->data = barcode;
  for (Bar &bar : code->bars) bar.x += Code128QuietZone;
  code->quietLeft += Code128QuietZone;
  code->modules += 2 * Code128QuietZone;
  return code;
}

}  // namespace labels
