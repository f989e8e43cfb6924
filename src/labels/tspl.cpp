/*
 * Builds the byte stream that prints a list of laid-out labels and translates the printer's status
 * byte into a refusal message. TsplDocument writes the setup once and then a block for each label;
 * TsplDialect hands the status request and its reader to the sending code.
 */
#include "labels/tspl.h"

#include "store/text_encoding.h"

namespace labels {

namespace {

// Six significant digits and no trailing zeros: 70 gives "70", 42.3 gives "42.3".
QByteArray Number(double value) { return QByteArray::number(value, 'g', 6); }

QByteArray Line(const QByteArray &command) { return command + "\r\n"; }

// The first matching bit wins: 0x05 reports the open head, not the missing paper.
QString TsplRefusal(char status) {
  const auto bits = static_cast<unsigned char>(status);
  if (bits & 0x01) return LabelPrinterHeadOpen;
  if (bits & 0x02) return LabelPrinterJammed;
  if (bits & 0x04) return receipts::PrinterOutOfPaper;
  if (bits & 0x08) return LabelPrinterOutOfRibbon;
  if (bits & 0x10) return LabelPrinterPaused;
  if (bits & 0x80) return LabelPrinterFault;
  return {};  // ready, or still printing the labels before (they queue)
}

QByteArray BarcodeCommand(const LabelBars &bars) {
  const BarcodeSymbol &symbol = bars.symbol;
  const bool ean = symbol.symbology == Symbology::Ean13;
  // The printer adds the EAN check digit itself and draws from the first bar.
  const QString data = ean ? symbol.data.left(12) : symbol.data;
  const QByteArray module = QByteArray::number(bars.module);
  // The bars start after the quiet zone: x 10, quietLeft 11 and module 2 give 32. The two zeros
  // switch off the readable text and the rotation.
  return "BARCODE " + QByteArray::number(bars.x + symbol.quietLeft * bars.module) + ',' +
         QByteArray::number(bars.y) + ",\"" + (ean ? "EAN13" : "128") + "\"," +
         QByteArray::number(bars.height) + ",0,0," + module + ',' + module + ',' + TsplString(data);
}

}  // namespace

QByteArray TsplString(const QString &text) {
  // Encoding comes first; no multi-byte GB18030 character contains the byte of a double quote, so
  // the replacement cannot split one.
  QByteArray bytes = store::ToGb18030(text);
  bytes.replace('"', QByteArray("\\[\"]"));
  return '"' + bytes + '"';
}

QByteArray TsplDocument(const QList<LabelLayout> &labels, double widthMm, double heightMm) {
  QByteArray document;
  document += Line("SIZE " + Number(widthMm) + " mm," + Number(heightMm) + " mm");
  document += Line("GAP 2 mm,0 mm");
  document += Line("DIRECTION 1");
  for (const LabelLayout &label : labels) {
    // Without CLS the previous label would stay in the image buffer and be printed under this one.
    document += Line("CLS");
    for (const LabelText &text : label.texts) {
      const QByteArray scale = QByteArray::number(text.scale);
      document +=
          Line("TEXT " + QByteArray::number(text.x) + ',' + QByteArray::number(text.y) + ",\"" +
               TsplChineseFont + "\",0," + scale + ',' + scale + ',' + TsplString(text.text));
    }
    if (label.bars) document += Line(BarcodeCommand(*label.bars));
    document += Line("PRINT 1,1");
  }
  return document;
}

const receipts::PrinterDialect &TsplDialect() {
  static const receipts::PrinterDialect dialect{TsplStatusRequest, &TsplRefusal, TsplStatusRequest};
  return dialect;
}

}  // namespace labels
