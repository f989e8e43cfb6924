/*
 * Builds a sample label code for a layout and flag, and the text that explains it. Fixed digits
 * are joined in layout order and closed with a check digit; the explanation then quotes that
 * finished code.
 */
#include "scale/label_example.h"

#include "store/gs1_check_digit.h"

#include <QRegularExpression>

namespace scale {

namespace {
const QString ExamplePlu = QStringLiteral("00123");
const QString ExampleAmount = QStringLiteral("01234");  // fen
const QString ExampleGrams = QStringLiteral("01235");

QString UsableFlag(const QString &flag) {
  static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
  return twoDigits.match(flag).hasMatch() ? flag : QStringLiteral("20");
}
}  // namespace

QString LabelExampleCode(LabelFormat format, const QString &flag) {
  // Flag 2, PLU 5, one value 5 and the check digit make 13 digits; a second value of 5 makes 18.
  QString data = UsableFlag(flag) + ExamplePlu;
  switch (format) {
    case LabelFormat::Amount13:
      data += ExampleAmount;
      break;
    case LabelFormat::Weight13:
      data += ExampleGrams;
      break;
    case LabelFormat::AmountAndWeight18:
      data += ExampleAmount + ExampleGrams;
      break;
  }
  return store::WithGs1CheckDigit(data);
}

QString LabelExampleText(LabelFormat format, const QString &flag) {
  const QString code = LabelExampleCode(format, flag);
  // Taken from the code, not from flag: a flag such as "7" shows as the 20 used instead.
  QStringList parts = {QStringLiteral("标志 %1").arg(code.left(2)),
                       QStringLiteral("PLU %1").arg(ExamplePlu)};
  // These amounts are written out by hand and must change together with ExampleAmount and
  // ExampleGrams.
  if (format != LabelFormat::Weight13) parts.append(QStringLiteral("金额 12.34 元"));
  if (format != LabelFormat::Amount13) parts.append(QStringLiteral("重量 1.235 kg"));
  return QStringLiteral("例：%1（校验位 %2）\n%3")
      .arg(code, code.right(1), parts.join(QStringLiteral("，")));
}

}  // namespace scale
