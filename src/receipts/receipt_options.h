#pragma once

#include <QString>

#include "receipts/printer_replies.h"
#include "store/shop.h"

// The receipt printer, set on the options page and kept in config.ini section "选项".
namespace receipts {

enum class PrinterKind { EscPos, System };

struct ReceiptSettings {
  bool printReceipts = false;  // "打印小票": print one after every checkout
  PrinterKind kind = PrinterKind::EscPos;
  QString printerAddress;      // a device (/dev/usb/lp0) or host:port (192.168.1.50:9100)
  int paperWidth = 58;         // millimetres: 58 or 80
  QString shopName;
  QString footer;
  QString systemPrinter;       // a CUPS printer's name; empty for the default printer
  StatusReplies statusReplies = StatusReplies::Auto;  // a network printer's status answers
};

ReceiptSettings ReadReceiptSettings(const store::Shop &shop);
// False when config.ini cannot be written.
bool WriteReceiptSettings(const store::Shop &shop, const ReceiptSettings &settings);

// Characters of a receipt line, counted as GB18030 bytes (a Chinese character takes two).
int LineWidth(int paperWidth);

}  // namespace receipts
