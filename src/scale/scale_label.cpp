/*
 * Decides whether a scanned code is one of the shop's scale labels and takes it apart. There are
 * three outcomes: not a label, a label that cannot be used, with an error, or a label with its PLU
 * and its amount, weight or both. Length, digits and flag decide the first; the later checks can
 * only give an error.
 */
#include "scale/scale_label.h"

#include "store/gs1_check_digit.h"

#include "scale/label_format.h"

namespace scale {

namespace {

bool AllDigits(QStringView code) {
  for (const QChar c : code) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return !code.isEmpty();
}

qint64 DigitsValue(QStringView digits) {
  qint64 value = 0;
  for (const QChar c : digits) value = value * 10 + (c.unicode() - '0');
  return value;
}

// isLabel is set along with the error, so the caller can tell a damaged label from an ordinary
// barcode.
LabelReading Unusable(const QString &message) {
  LabelReading reading;
  reading.isLabel = true;
  reading.error = message;
  return reading;
}

}  // namespace

LabelReading ReadScaleLabel(const QString &code, const LabelSettings &settings) {
  LabelReading reading;
  if (!settings.enabled) return reading;
  const QStringView digits = QStringView(code).trimmed();
  // Up to the flag check, a mismatch returns the reading untouched and without an error, as the
  // code may belong to ordinary goods.
  if (digits.size() != LabelLength(settings.format) || !AllDigits(digits)) return reading;
  if (!settings.flags.contains(digits.left(2).toString())) return reading;

  const QString shown = digits.toString();
  const QStringView data = digits.first(digits.size() - 1);
  if (store::Gs1CheckDigit(data) != digits.last().unicode() - '0') {
    return Unusable(QStringLiteral("错误：条码秤标签%1的校验位不对，可能没有扫全或标签已损坏，"
                                   "请重新扫描；未加入本单。")
                        .arg(shown));
  }
  ScaleLabel label;
  // In 2000123012346 the flag is 20, the PLU 00123, the value 01234 and the check digit 6; the PLU
  // is read as 123.
  label.plu = int(DigitsValue(digits.mid(2, 5)));
  if (label.plu == 0) {
    return Unusable(
        QStringLiteral("错误：条码秤标签%1上的PLU是00000，不是任何商品的秤号；未加入本单。")
            .arg(shown));
  }
  const QStringView first = digits.mid(7, 5);
  switch (settings.format) {
    case LabelFormat::Amount13:
      label.amountFen = DigitsValue(first);
      break;
    case LabelFormat::Weight13:
      label.grams = DigitsValue(first);
      break;
    case LabelFormat::AmountAndWeight18:
      label.amountFen = DigitsValue(first);
      // The second value follows the first at position 12 and ends just before the check digit at
      // 17.
      label.grams = DigitsValue(digits.mid(12, 5));
      break;
  }
  // A value the layout does not carry is unset and passes; one that was read as zero is refused.
  if (label.amountFen && *label.amountFen == 0) {
    return Unusable(
        QStringLiteral("错误：条码秤标签%1上的金额是0.00元，请在秤上重新称重打印；未加入本单。")
            .arg(shown));
  }
  if (label.grams && *label.grams == 0) {
    return Unusable(
        QStringLiteral("错误：条码秤标签%1上的重量是0克，请在秤上重新称重打印；未加入本单。")
            .arg(shown));
  }
  reading.isLabel = true;
  reading.label = label;
  return reading;
}

}  // namespace scale
