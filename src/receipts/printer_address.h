#pragma once

#include <QString>
#include <optional>

// Where a thermal printer is: a character device (/dev/usb/lp0) or a network printer
// (host:port, the port 9100 when left out).
namespace receipts {

struct PrinterAddress {
  bool network = false;
  QString devicePath;
  QString host;
  quint16 port = 9100;
};

// Device paths must be clean absolute paths under /dev (what the send then opens is checked
// to be a character device). Gives the address, or nothing with *problem set.
std::optional<PrinterAddress> ParsePrinterAddress(const QString &text, QString *problem);

inline const QString PrinterAddressInvalid = QStringLiteral(
    "打印机地址“%1”无效：请填写设备（如 /dev/usb/lp0）或 网络地址:端口（如 192.168.1.50:9100）。");

}  // namespace receipts
