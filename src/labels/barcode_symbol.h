#pragma once

#include <QList>
#include <QString>
#include <optional>

// A goods' barcode as bars, encoded by zint: EAN-13 when it is a valid EAN-13 (13 digits with
// the right check digit), else Code 128. Positions count modules (the narrowest bar) from the
// left end of the symbol's quiet zone.
namespace labels {

enum class Symbology { Ean13, Code128 };

struct Bar {
  int x = 0;
  int width = 0;
};

struct BarcodeSymbol {
  Symbology symbology = Symbology::Code128;
  QString data;       // what is encoded
  int modules = 0;    // the whole width, quiet zones included
  int quietLeft = 0;  // modules of quiet zone before the first bar
  QList<Bar> bars;
};

// Nothing when zint cannot encode the text in either (a barcode with Chinese characters).
std::optional<BarcodeSymbol> EncodeBarcode(const QString &barcode);

}  // namespace labels
