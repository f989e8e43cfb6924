/*
 * Turns the label printing choices into config texts and back. A missing or unknown output text
 * reads as the system printer, and a missing resolution as 8 dots a millimetre.
 */
#include "labels/label_settings.h"

namespace labels {

namespace {

const QString TemplateKey = QStringLiteral("价签模板");
const QString OutputKey = QStringLiteral("价签输出");
const QString PrinterKey = QStringLiteral("价签打印机");
const QString ResolutionKey = QStringLiteral("价签打印机分辨率");

// Indexed by the value of LabelOutput, so the order must follow the enum. Changing a text makes
// choices already stored under it fall back to the system printer.
const QString OutputTexts[] = {QStringLiteral("系统打印机"), QStringLiteral("PDF"),
                               QStringLiteral("标签打印机")};

}  // namespace

// Anything but 300 counts as 203 dpi, including the 0 that toInt gives for an empty text.
int DotsPerMmOfDpi(int dpi) { return dpi == 300 ? 12 : 8; }
int DpiOfDotsPerMm(int dotsPerMm) { return dotsPerMm == 12 ? 300 : 203; }

LabelSettings ReadLabelSettings(const store::Shop &shop) {
  LabelSettings s;
  s.templateName = shop.ReadConfig(store::OptionSection, TemplateKey);
  const QString output = shop.ReadConfig(store::OptionSection, OutputKey);
  for (int i = 0; i < 3; ++i) {
    if (output == OutputTexts[i]) s.output = static_cast<LabelOutput>(i);
  }
  s.printerAddress = shop.ReadConfig(store::OptionSection, PrinterKey);
  s.dotsPerMm = DotsPerMmOfDpi(shop.ReadConfig(store::OptionSection, ResolutionKey).toInt());
  return s;
}

bool WriteLabelSettings(const store::Shop &shop, const LabelSettings &s) {
  bool written = shop.WriteConfig(store::OptionSection, TemplateKey, s.templateName);
  // The write stands before "&& written", so the remaining keys are still tried after one fails.
  written =
      shop.WriteConfig(store::OptionSection, OutputKey, OutputTexts[int(s.output)]) && written;
  written = shop.WriteConfig(store::OptionSection, PrinterKey, s.printerAddress) && written;
  written = shop.WriteConfig(store::OptionSection, ResolutionKey,
                             QString::number(DpiOfDotsPerMm(s.dotsPerMm))) &&
            written;
  return written;
}

}  // namespace labels
