#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "receipts/printer_address.h"

// Sending a document to a thermal or label printer. Blocking, with every wait bounded by
// timeoutMs: run it off the window's thread. Returns the empty text, or why it did not print.
namespace receipts {

// How a network printer is asked, in its own command language, whether it can print before
// the document goes out, and whether it took all of it afterwards. Each request is answered
// with one status byte.
struct PrinterDialect {
  QByteArray readyRequest;
  // The failure text for a ready answer that stops the print (%1 names the printer), or the
  // empty text when it may print.
  QString (*refusal)(char status) = nullptr;
  QByteArray doneRequest;
};
// ESC/POS receipt printers: the paper sensor before, the printer status after.
const PrinterDialect &EscPosDialect();

// askStatus: whether a network printer is asked before and after (true), never asked and
// judged by the connection held until it acknowledged every byte and let go cleanly (false),
// or asked once to find out (nothing): *answered then receives whether it answered, and a
// printer that keeps the connection without answering is treated as one that never answers.
QString SendToPrinter(const PrinterAddress &address, const QByteArray &document,
                      int timeoutMs = 3000, const PrinterDialect &dialect = EscPosDialect(),
                      std::optional<bool> askStatus = true, std::optional<bool> *answered = nullptr);

// Tests only: lets the regular file at path stand in for a printer device. A device given in
// the options is otherwise opened only when it is a character device.
void AllowFileAsPrinterForTests(const QString &path);

inline const QString NotAPrinterDevice = QStringLiteral("“%1”不是打印机设备");
inline const QString PrinterUnreachable = QStringLiteral("无法连接打印机%1（%2）");
inline const QString PrinterSilent = QStringLiteral("打印机%1没有应答，请检查是否开机");
inline const QString PrinterOutOfPaper = QStringLiteral("打印机%1缺纸");
inline const QString PrinterConnectionLost = QStringLiteral("打印中与打印机%1的连接中断");
inline const QString PrinterNotTaking = QStringLiteral("打印机%1没有收完小票的数据，请检查是否缺纸或卡纸");
inline const QString PrinterDeviceFailed = QStringLiteral("无法写入打印机%1（%2）");

}  // namespace receipts
