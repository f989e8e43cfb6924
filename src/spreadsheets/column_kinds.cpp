/*
 * Guesses the kind of each column from its title and the texts in its cells. A title that names an
 * identifier settles the column at once; otherwise each filled cell is classed by KindOfText and
 * the answers are merged down the column. Cells that disagree make it Text, except that the two
 * date kinds combine.
 */
#include "spreadsheets/column_kinds.h"

#include <QRegularExpression>
#include <optional>

#include "store/value_text.h"

namespace spreadsheets {

namespace {

// Columns whose digits name something rather than count it.
bool IsIdentifierTitle(const QString &title) {
  static const QStringList words = {
      QStringLiteral("条码"),  QStringLiteral("单号"), QStringLiteral("卡号"),
      QStringLiteral("电话"),  QStringLiteral("编号"), QStringLiteral("账号"),
      QStringLiteral("代码"),  QStringLiteral("货号"), QStringLiteral("PLU"),
      QStringLiteral("消费者")};  // the sale list's card number
  // Matches anywhere in the title, so 商品条码 is caught by 条码.
  for (const QString &word : words) {
    if (title.contains(word, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// Twelve digits and more is a barcode or a card number; no amount of a shop reaches it.
constexpr int IdentifierDigits = 12;

bool IsPercentText(const QString &text) {
  return text.endsWith(u'%') && IsExactNumberText(text.chopped(1));
}

// Meant for texts that IsExactNumberText has accepted. The sign is not counted: 6901234567892 with
// 13 digits is an identifier, 12345678901 with 11 is not.
bool IsWholeNumberIdentifier(const QString &text) {
  QStringView digits(text);
  if (digits.startsWith(u'-')) digits = digits.mid(1);
  return !digits.contains(u'.') && digits.size() >= IdentifierDigits;
}

}  // namespace

bool IsExactNumberText(const QString &text) {
  static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
  if (!number.match(text).hasMatch()) return false;
  // Counts significant digits: 0.001 comes down to 1 and 1.50 to 15. Without a point, closing
  // zeros stay counted, so 1000 has four.
  QString digits = text;
  digits.remove(u'-').remove(u'.');
  while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
  while (digits.size() > 1 && digits.endsWith(u'0') && text.contains(u'.')) digits.chop(1);
  return digits.size() <= 15;
}

bool IsDateText(const QString &text) {
  static const QRegularExpression date(QStringLiteral(
      "^[0-9]{4}(年[0-9]{1,2}月[0-9]{1,2}日([0-9]{1,2}时([0-9]{1,2}分([0-9]{1,2}秒)?)?)?"
      "|[-/][0-9]{1,2}[-/][0-9]{1,2}( [0-9]{1,2}:[0-9]{2}(:[0-9]{2})?)?)$"));
  if (!date.match(text).hasMatch()) return false;
  // The pattern lets 2019年2月30日 through; the calendar does not.
  return store::ReadDate(text).isValid() && store::ReadDate(text).year() >= 1900;
}

bool IsDateTimeText(const QString &text) {
  return IsDateText(text) && (text.contains(u'时') || text.contains(u':'));
}

ColumnKind KindOfText(const QString &text) {
  if (IsExactNumberText(text)) {
    return IsWholeNumberIdentifier(text) ? ColumnKind::Text : ColumnKind::Number;
  }
  if (IsPercentText(text)) return ColumnKind::Percent;
  if (IsDateText(text)) return IsDateTimeText(text) ? ColumnKind::DateTime : ColumnKind::Date;
  return ColumnKind::Text;
}

QList<ColumnKind> GuessColumnKinds(const QStringList &titles, const QList<QStringList> &rows) {
  QList<ColumnKind> kinds;
  for (qsizetype c = 0; c < titles.size(); ++c) {
    // Stays empty until a filled cell gives a kind, which tells "nothing seen yet" from Text.
    std::optional<ColumnKind> column;
    if (IsIdentifierTitle(titles[c])) column = ColumnKind::Text;
    // Once a column is Text no later cell can change it, so the loop stops there.
    for (qsizetype r = 0; r < rows.size() && column != ColumnKind::Text; ++r) {
      // A row shorter than the titles yields an empty text here and is passed over like a blank
      // cell.
      const QString cell = rows[r].value(c);
      if (cell.isEmpty()) continue;
      ColumnKind kind = KindOfText(cell);
      const auto isDate = [](ColumnKind k) {
        return k == ColumnKind::Date || k == ColumnKind::DateTime;
      };
      // DateTime wins whichever of the two comes first.
      if (column && isDate(*column) && isDate(kind)) {
        kind = *column == ColumnKind::DateTime ? *column : kind;
      } else if (column && *column != kind) {
        kind = ColumnKind::Text;
      }
      column = kind;
    }
    kinds.append(column.value_or(ColumnKind::Text));
  }
  return kinds;
}

}  // namespace spreadsheets
