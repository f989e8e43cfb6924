#pragma once

#include <QImage>
#include <QStringList>

class QPrinter;

// A receipt's lines drawn as the paper shows them: the preview picture on the options page,
// and the page a system printer (CUPS) prints.
namespace receipts {

// The picture of the lines on paper of paperWidth millimetres, at 8 dots per millimetre
// (what thermal printers print).
QImage ReceiptPicture(const QStringList &lines, int paperWidth);

// Prints the lines on printer, one page as long as the receipt. Returns the empty text or
// why it failed. Safe off the window's thread.
QString PrintLines(QPrinter &printer, const QStringList &lines, int paperWidth);

// The named system printer (the default one when name is empty).
QString PrintOnSystemPrinter(const QString &name, const QStringList &lines, int paperWidth);

inline const QString SystemPrinterMissing = QStringLiteral("找不到系统打印机“%1”");
inline const QString SystemPrinterFailed = QStringLiteral("系统打印机%1无法打印");

}  // namespace receipts
