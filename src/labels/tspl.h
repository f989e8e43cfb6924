#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "labels/label_layout.h"
#include "receipts/printer_send.h"

// TSPL, the command language of most Chinese label printers: the label size and gap once,
// then each label cleared, drawn (TEXT in the printer's simplified Chinese font, GB18030
// bytes; BARCODE encoded by the printer) and printed. Lines end with CR LF.
namespace labels {

inline const QByteArray TsplChineseFont("TSS24.BF2");

QByteArray TsplDocument(const QList<LabelLayout> &labels, double widthMm, double heightMm);

// A text as a TSPL string: within double quotes, a double quote written as \["].
QByteArray TsplString(const QString &text);

// <ESC>!? asks a TSPL printer for its status byte, before the labels and after them.
inline const QByteArray TsplStatusRequest("\x1b!?", 3);
const receipts::PrinterDialect &TsplDialect();

inline const QString LabelPrinterHeadOpen = QStringLiteral("打印机%1的打印头没有合上");
inline const QString LabelPrinterJammed = QStringLiteral("打印机%1卡纸");
inline const QString LabelPrinterOutOfRibbon = QStringLiteral("打印机%1碳带用完");
inline const QString LabelPrinterPaused = QStringLiteral("打印机%1处于暂停状态");
inline const QString LabelPrinterFault = QStringLiteral("打印机%1报告故障");

}  // namespace labels
