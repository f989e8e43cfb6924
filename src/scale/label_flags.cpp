/*
 * Turns the typed list of label flags into sorted two-digit texts and back into one compact text.
 * Parsing evens out the typing, splits it into single flags and ranges, expands the ranges, and
 * refuses the whole text at the first bad part. Formatting goes the other way and folds runs of
 * neighbours into ranges.
 */
#include "scale/label_flags.h"

#include <QRegularExpression>
#include <algorithm>

#include "store/value_text.h"

namespace scale {

namespace {

// The barcodes GS1 leaves to a shop's own numbering begin with 20 … 29, 02 or 04. Any other
// flag is the start of real goods' barcodes (69 for goods made in China): those would all be
// taken for scale labels and could no longer be sold.
bool InStoreFlag(int flag) { return (flag >= 20 && flag <= 29) || flag == 2 || flag == 4; }

// Pads to two digits, so 2 gives "02", the form in which a label's first two digits are compared.
QString FlagText(int flag) { return QStringLiteral("%1").arg(flag, 2, 10, QLatin1Char('0')); }

const QString FlagsExample = QStringLiteral("例如 20-29 或 20,21,27");

}  // namespace

std::optional<QStringList> ParseLabelFlags(const QString &text, QString *error) {
  const auto fail = [error](const QString &message) -> std::optional<QStringList> {
    if (error) *error = message;
    return std::nullopt;
  };
  static const QRegularExpression separators(QStringLiteral("[,;、\\s]+"));
  static const QRegularExpression item(
      QStringLiteral("^([0-9]{2})(?:\\s*(?:-|~|至)\\s*([0-9]{2}))?$"));
  // Ranges may be typed with blanks around the dash: join them before splitting.
  QString plain = store::HalfWidth(text).trimmed();
  // Without this, "20 - 29" would be split at its blanks into "20", "-" and "29", and the lone
  // dash refused.
  plain.replace(QRegularExpression(QStringLiteral("\\s*(-|~|至)\\s*")), QStringLiteral("\\1"));
  // Doubled or trailing separators do no harm: "20,,21," gives two parts. Separators alone give
  // none, which counts as an empty entry.
  const QStringList parts = plain.split(separators, Qt::SkipEmptyParts);
  if (parts.isEmpty()) {
    return fail(QStringLiteral("错误：请填写条码秤标签的标志位（两位数字），%1。").arg(FlagsExample));
  }
  QList<int> flags;
  for (const QString &part : parts) {
    const QRegularExpressionMatch m = item.match(part);
    if (!m.hasMatch()) {
      return fail(QStringLiteral("错误：标志位“%1”不对：每个标志位是两位数字，几个标志位用逗号分开，"
                                 "连续的可以写成范围，%2。")
                      .arg(part, FlagsExample));
    }
    const int from = m.captured(1).toInt();
    // A single flag is handled as a range from itself to itself.
    const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
    if (to < from) {
      return fail(QStringLiteral("错误：标志位范围“%1”前大后小，请写成小的在前，例如 20-29。").arg(part));
    }
    for (int flag = from; flag <= to; ++flag) {
      // Checked for each number of a range, not just its ends: "02-04" is refused because of 03.
      if (!InStoreFlag(flag)) {
        return fail(QStringLiteral("错误：标志位%1是普通商品条码的开头，不能用作条码秤标签的标志位；"
                                   "标志位应在20到29之间（或02、04）。")
                        .arg(FlagText(flag)));
      }
      // Overlaps such as "20-22,21" keep each flag once.
      if (!flags.contains(flag)) flags.append(flag);
    }
  }
  std::sort(flags.begin(), flags.end());
  QStringList texts;
  for (const int flag : flags) texts.append(FlagText(flag));
  return texts;
}

QString LabelFlagsText(const QStringList &flags) {
  QList<int> numbers;
  for (const QString &flag : flags) {
    bool ok = false;
    const int n = flag.toInt(&ok);
    // Entries that are not two-character numbers are left out without an error; an empty list
    // gives an empty text, which ParseLabelFlags refuses.
    if (ok && flag.size() == 2 && !numbers.contains(n)) numbers.append(n);
  }
  std::sort(numbers.begin(), numbers.end());
  QStringList parts;
  for (qsizetype i = 0; i < numbers.size();) {
    qsizetype end = i;
    while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
    // Two neighbours stay separate, three or more become a range: 02, 20, 21, 23, 24, 25 gives
    // "02,20,21,23-25".
    if (end - i >= 2) {
      parts.append(FlagText(numbers[i]) + QLatin1Char('-') + FlagText(numbers[end]));
    } else {
      for (qsizetype k = i; k <= end; ++k) parts.append(FlagText(numbers[k]));
    }
    i = end + 1;
  }
  return parts.join(QLatin1Char(','));
}

QStringList DefaultLabelFlags() {
  QStringList flags;
  for (int flag = 20; flag <= 29; ++flag) flags.append(FlagText(flag));
  return flags;
}

}  // namespace scale
