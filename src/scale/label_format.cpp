/*
 * Maps each label layout to its length, its caption for people and its key for storage. The way
 * back from a key searches the same list that sets the order on the options page.
 */
#include "scale/label_format.h"

namespace scale {

int LabelLength(LabelFormat format) { return format == LabelFormat::AmountAndWeight18 ? 18 : 13; }

// A layout left out here could still be stored, but LabelFormatOfKey would not find it again.
QList<LabelFormat> LabelFormats() {
  return {LabelFormat::Amount13, LabelFormat::Weight13, LabelFormat::AmountAndWeight18};
}

QString LabelFormatCaption(LabelFormat format) {
  switch (format) {
    case LabelFormat::Amount13:
      return QStringLiteral("13位：标志+PLU+金额（分）");
    case LabelFormat::Weight13:
      return QStringLiteral("13位：标志+PLU+重量（克）");
    case LabelFormat::AmountAndWeight18:
      return QStringLiteral("18位：标志+PLU+金额（分）+重量（克）");
  }
  return {};
}

// Stored texts: after a change to one, settings saved under the old text read as no layout.
QString LabelFormatKey(LabelFormat format) {
  switch (format) {
    case LabelFormat::Amount13:
      return QStringLiteral("13位金额");
    case LabelFormat::Weight13:
      return QStringLiteral("13位重量");
    case LabelFormat::AmountAndWeight18:
      return QStringLiteral("18位金额重量");
  }
  return {};
}

std::optional<LabelFormat> LabelFormatOfKey(const QString &key) {
  for (const LabelFormat format : LabelFormats()) {
    if (LabelFormatKey(format) == key) return format;
  }
  return std::nullopt;
}

}  // namespace scale
