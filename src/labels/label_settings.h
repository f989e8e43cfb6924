#pragma once

#include <QString>

#include "store/shop.h"

// This machine's label printing, kept in its config.ini (section "选项"): the label printer
// stands beside this till, as the receipt printer does.
namespace labels {

enum class LabelOutput { SystemPrinter, Pdf, LabelPrinter };

struct LabelSettings {
  QString templateName;                             // 价签模板
  LabelOutput output = LabelOutput::SystemPrinter;  // 价签输出
  QString printerAddress;  // 价签打印机: a device (/dev/usb/lp0) or host:port
  int dotsPerMm = 8;  // 价签打印机分辨率: 203 dpi (8 dots a millimetre) or 300 dpi (12)
};

LabelSettings ReadLabelSettings(const store::Shop &shop);
// False when config.ini cannot be written.
bool WriteLabelSettings(const store::Shop &shop, const LabelSettings &settings);

// "203 dpi" and "300 dpi" and the dots a millimetre they stand for.
int DotsPerMmOfDpi(int dpi);
int DpiOfDotsPerMm(int dotsPerMm);

}  // namespace labels
