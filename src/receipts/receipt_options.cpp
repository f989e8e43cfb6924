/*
 * Loads and stores the receipt settings as texts in the shop's option section, one key for each
 * setting. Reading turns unknown or missing choices into defaults, so a config without these keys
 * still gives usable settings; writing puts the same keys back.
 */
#include "receipts/receipt_options.h"

#include "store/separators.h"

namespace receipts {

namespace {

// These texts are the stored keys: changing one leaves the value saved under the old key unread.
// SystemPrinterKey and SystemKindText read alike, but one is a key and the other a value of
// KindKey.
const QString PrintKey = QStringLiteral("打印小票");
const QString KindKey = QStringLiteral("小票打印方式");
const QString AddressKey = QStringLiteral("小票打印机");
const QString WidthKey = QStringLiteral("小票纸宽");
const QString ShopNameKey = QStringLiteral("小票店名");
const QString FooterKey = QStringLiteral("小票页脚");
const QString SystemPrinterKey = QStringLiteral("系统打印机");
const QString StatusRepliesKey = QStringLiteral("小票打印机应答");
const QString SystemKindText = QStringLiteral("系统打印机");
const QString EscPosKindText = QStringLiteral("热敏打印机");

}  // namespace

ReceiptSettings ReadReceiptSettings(const store::Shop &shop) {
  const auto read = [&](const QString &key) { return shop.ReadConfig(store::OptionSection, key); };
  ReceiptSettings s;
  s.printReceipts = read(PrintKey) == store::TrueText;
  s.kind = read(KindKey) == SystemKindText ? PrinterKind::System : PrinterKind::EscPos;
  s.printerAddress = read(AddressKey);
  // Anything but "80" reads as 58, the narrower paper.
  s.paperWidth = read(WidthKey) == QStringLiteral("80") ? 80 : 58;
  s.shopName = read(ShopNameKey);
  s.footer = read(FooterKey);
  s.systemPrinter = read(SystemPrinterKey);
  s.statusReplies = StatusRepliesOfText(read(StatusRepliesKey));
  return s;
}

// Stops at the first write that fails and returns false; the keys before it keep their new values.
bool WriteReceiptSettings(const store::Shop &shop, const ReceiptSettings &s) {
  const auto write = [&](const QString &key, const QString &value) {
    return shop.WriteConfig(store::OptionSection, key, value);
  };
  return write(PrintKey, s.printReceipts ? store::TrueText : store::FalseText) &&
         write(KindKey, s.kind == PrinterKind::System ? SystemKindText : EscPosKindText) &&
         write(AddressKey, s.printerAddress) &&
         write(WidthKey, QString::number(s.paperWidth == 80 ? 80 : 58)) &&
         write(ShopNameKey, s.shopName) && write(FooterKey, s.footer) &&
         write(SystemPrinterKey, s.systemPrinter) &&
         write(StatusRepliesKey, StatusRepliesText(s.statusReplies));
}

int LineWidth(int paperWidth) { return paperWidth == 80 ? 48 : 32; }

}  // namespace receipts
