/*
 * Reads single cells of an import file into exact values or a reason for refusal. Prices and
 * quantities take the same path: the text is stripped to a sign and plain digits, the digits
 * become a whole count of thousandths, and the reader then applies its own limits. Going through
 * integers keeps a price from picking up rounding errors. The yes/no and unit cell is matched
 * against fixed word lists instead.
 */
#include "imports/import_cells.h"

#include <cmath>
#include <limits>

#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weight_text.h"

namespace imports {

namespace {

constexpr qint64 MaxPriceThousandths = 1'000'000'000'000LL;  // a billion yuan

// The decimal number of a cell: optional sign, digits, optional decimals; thousands
// separators and a currency sign in front are allowed. Nothing for any other text. Read by
// hand rather than by pattern: a large file has hundreds of thousands of these cells.
std::optional<std::pair<bool, QString>> SignAndDigits(const QString &cell) {
  // The currency sign is taken off before the plus or minus, so "¥-5" is read while "-¥5" is not a
  // number.
  QString text = store::HalfWidth(cell).trimmed();
  if (text.startsWith(u'¥') || text.startsWith(u'￥')) text = text.mid(1).trimmed();
  bool negative = false;
  if (text.startsWith(u'-') || text.startsWith(u'+')) {
    negative = text.front() == u'-';
    text.remove(0, 1);
  }
  if (text.contains(u',')) {
    // 1,299.00: groups of three digits left of the point, the first of one to three.
    const QStringView whole = QStringView(text).first(text.contains(u'.') ? text.indexOf(u'.') : text.size());
    const QList<QStringView> groups = whole.split(u',');
    for (qsizetype g = 0; g < groups.size(); ++g) {
      const qsizetype size = groups[g].size();
      // "12,99" fails here because its second group has two digits, so a decimal comma is not
      // taken for 1299.
      if (g == 0 ? (size < 1 || size > 3) : size != 3) return std::nullopt;
    }
    text.remove(u',');
  }
  qsizetype digits = 0;
  qsizetype points = 0;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      ++digits;
    } else if (c == u'.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // ".5" and "5." both pass; a lone point or an empty rest does not.
  if (digits == 0 || points > 1) return std::nullopt;
  return std::pair<bool, QString>{negative, text};
}

// The digits as thousandths, when they are a whole number of thousandths or within binary
// noise of one; nothing when they need more decimals.
std::optional<qint64> Thousandths(const QString &digits, bool *tooLarge) {
  // Worked on the text, not through a double: "12.5" gives 12 * 1000 plus "500", which is 12500.
  const qsizetype point = digits.indexOf(u'.');
  const QString whole = point < 0 ? digits : digits.left(point);
  const QString decimals = point < 0 ? QString() : digits.mid(point + 1);
  // Leading zeros go first so that they don't count towards the limit of twelve digits, which
  // keeps the product with 1000 well inside qint64.
  QString wholeDigits = whole;
  while (wholeDigits.size() > 1 && wholeDigits.front() == u'0') wholeDigits.remove(0, 1);
  if (wholeDigits.size() > 12) {
    *tooLarge = true;
    return std::nullopt;
  }
  qint64 value = wholeDigits.isEmpty() ? 0 : wholeDigits.toLongLong() * 1000;
  // Padded on the right, so that one decimal "5" counts as 500 thousandths and not 5.
  const QString firstThree = (decimals + QStringLiteral("000")).left(3);
  value += firstThree.toLongLong();
  const QString rest = decimals.mid(3);
  if (rest.isEmpty() || rest.count(u'0') == rest.size()) return value;
  // 12.299999999999999 or 0.30000000000000004: what the spreadsheet shows is a thousandth.
  const double remainder = QStringLiteral("0.%1").arg(rest).toDouble();
  // The rest is a fraction of one thousandth. 0.30000000000000004 leaves almost nothing over 300
  // and stays 300; 12.299999999999999 leaves almost a whole one over 12299 and becomes 12300;
  // 12.3456 leaves 0.6 and is refused.
  if (remainder < 1e-6) return value;
  if (remainder > 1.0 - 1e-6) return value + 1;
  return std::nullopt;
}

bool IsOneOf(const QString &text, std::initializer_list<const char16_t *> words) {
  for (const char16_t *word : words) {
    if (text == QStringView(word)) return true;
  }
  return false;
}

}  // namespace

PriceCell ReadPriceCell(const QString &cell, const QString &title, bool zeroAllowed) {
  PriceCell price;
  if (cell.trimmed().isEmpty()) return price;
  const auto number = SignAndDigits(cell);
  if (!number) {
    price.problem = QStringLiteral("%1“%2”不是数字").arg(title, cell);
    return price;
  }
  bool tooLarge = false;
  const std::optional<qint64> thousandths = Thousandths(number->second, &tooLarge);
  // Asked before the test for missing thousandths: a number that is too large has none either and
  // would be reported as having too many decimals.
  if (tooLarge || (thousandths && *thousandths >= MaxPriceThousandths)) {
    price.problem = QStringLiteral("%1“%2”超出可记录的范围").arg(title, cell);
  } else if (!thousandths) {
    // The branches below may read the value, since this one has caught its absence.
    price.problem = QStringLiteral("%1“%2”的小数超过三位").arg(title, cell);
  } else if (number->first && *thousandths != 0) {
    price.problem = QStringLiteral("%1不能为负数（%2）").arg(title, cell);
  } else if (*thousandths == 0 && !zeroAllowed) {
    price.problem = QStringLiteral("%1不能为0").arg(title);
  } else {
    price.thousandths = thousandths;
  }
  return price;
}

QuantityCell ReadQuantityCell(const QString &cell, bool weighedGoods) {
  QuantityCell quantity;
  const QString text = store::HalfWidth(cell).trimmed();
  if (text.isEmpty()) return quantity;
  const auto number = SignAndDigits(text);
  if (!number) {
    quantity.problem = QStringLiteral("数量“%1”不是数字").arg(cell);
    return quantity;
  }
  bool tooLarge = false;
  const std::optional<qint64> thousandths = Thousandths(number->second, &tooLarge);
  // Zero is settled before the sign, so "-0" is an empty quantity and no error.
  if (thousandths && *thousandths == 0) return quantity;
  if (number->first) {
    quantity.problem = QStringLiteral("数量不能为负数（%1）").arg(cell);
    return quantity;
  }
  if (weighedGoods) {
    // A readable number is checked in its normal form, without separators or binary noise; one
    // with too many decimals goes to the check as typed.
    const QString typed = thousandths ? weighed::QuantityText(*thousandths) : text;
    if (const QString problem = weighed::CheckWeightText(typed); !problem.isEmpty()) {
      quantity.problem = problem;
      // The reason is placed inside a row's refusal, so the prefix and the closing full stop of
      // the form's message come off.
      quantity.problem.remove(QStringLiteral("错误："));
      if (quantity.problem.endsWith(u'。')) quantity.problem.chop(1);
      return quantity;
    }
    quantity.quantity = weighed::QuantityText(weighed::ReadWeightThousandths(typed));
    return quantity;
  }
  // 12 pieces arrive as 12000 and pass; 12.5 arrive as 12500 and leave 500. The order of the tests
  // keeps an absent value from being read.
  if (tooLarge || !thousandths || *thousandths % 1000 != 0 ||
      *thousandths / 1000 > std::numeric_limits<int>::max()) {
    // Whole numbers beyond int, such as 3000000000, are out of range; what is left over is not a
    // whole number.
    quantity.problem = tooLarge || (thousandths && *thousandths % 1000 == 0)
                           ? QStringLiteral("数量“%1”超出可记录的范围").arg(cell)
                           : QStringLiteral("数量“%1”不是整数（按件卖的商品只能按整数入库）").arg(cell);
    return quantity;
  }
  quantity.quantity = store::IntegerText(*thousandths / 1000);
  return quantity;
}

WeighedCell ReadWeighedCell(const QString &cell) {
  WeighedCell weighing;
  // Lower case lets "KG" and "Yes" match the lists, which are compared letter for letter.
  const QString text = store::HalfWidth(cell).trimmed().toLower();
  if (text.isEmpty()) return weighing;
  if (IsOneOf(text, {u"是", u"1", u"y", u"yes", u"true", u"√", u"计重", u"称重"})) {
    weighing.kind = WeighedCell::Weighed;
  } else if (IsOneOf(text, {u"否", u"0", u"n", u"no", u"false", u"×", u"不计重", u"不称重",
                            u"计件", u"按件"})) {
    weighing.kind = WeighedCell::ByThePiece;
  } else if (IsOneOf(text, {u"kg", u"公斤", u"千克"})) {
    // Naming a unit also says that the goods are weighed; a plain 是 leaves the unit open.
    weighing = {WeighedCell::Weighed, weighed::WeightUnit::Kilogram, {}};
  } else if (IsOneOf(text, {u"斤", u"市斤"})) {
    weighing = {WeighedCell::Weighed, weighed::WeightUnit::Jin, {}};
  } else if (IsOneOf(text, {u"g", u"克"})) {
    weighing = {WeighedCell::Weighed, weighed::WeightUnit::Gram, {}};
  } else {
    weighing.problem = QStringLiteral("计重一栏应为“是”、“否”或计价单位kg、斤、g（现为“%1”）").arg(cell);
  }
  return weighing;
}

}  // namespace imports
