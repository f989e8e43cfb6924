/*
 * Turns a goods record into the texts of its label. ContentOf cleans the stored texts to single
 * lines, leaves out empty facts, and formats the price and the member price through the same
 * function, so the two can be compared as shown.
 */
#include "labels/label_content.h"

#include "members/member.h"
#include "members/member_options.h"
#include "members/member_sale.h"
#include "store/exact_money.h"
#include "store/value_text.h"

namespace labels {

namespace {

// A stored text as one line: line breaks, tabs and other control characters become blanks,
// so no text can run past its line on the label or end a printer command early.
QString OneLine(const QString &text) {
  QString line = text;
  // Each such character is replaced one for one, so words on both sides of a line break stay
  // apart; blanks at the ends are trimmed afterwards.
  for (QChar &c : line) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = QLatin1Char(' ');
    }
  }
  return line.trimmed();
}

}  // namespace

MemberPriceRule LabelMemberPrice(const store::Shop &shop) {
  const QStringList classes = members::MemberClasses();
  for (int i = 0; i < classes.size(); ++i) {
    const int percent = members::ClassRatePercent(shop, classes[i]);
    // A rate of 100 means the class pays the full price, so the search goes on to the next class.
    if (percent == 100) continue;
    return {i == 0 ? QStringLiteral("会员价") : classes[i] + QStringLiteral("价"), percent};
  }
  return {};
}

QString LabelPriceText(const QString &storedPrice) {
  const qint64 thousandths = store::ReadThousandths(storedPrice);
  // 2.505 is 2505 thousandths and keeps three decimals; 2.5 is 2500, divisible by ten, and becomes
  // 2.50.
  if (thousandths % 10 != 0) return store::ThousandthsText(thousandths);
  return store::CentsText(double(thousandths) / 1000.0);
}

LabelContent ContentOf(const LabelGoods &goods, const MemberPriceRule &memberPrice,
                       const QDate &date) {
  LabelContent c;
  c.name = OneLine(goods.name);
  auto fact = [&](const QString &caption, const QString &value) {
    if (!OneLine(value).isEmpty())
      c.facts.append(OneLine(caption) + QStringLiteral("：") + OneLine(value));
  };
  fact(QStringLiteral("产地"), goods.origin);
  fact(QStringLiteral("规格"), goods.packingSize);
  fact(QStringLiteral("单位"), goods.unit);
  fact(goods.gradeCaption, goods.grade);
  c.priceCaption = goods.weighed ? QStringLiteral("零售价（元/%1）").arg(OneLine(goods.unit))
                                 : QStringLiteral("零售价（元）");
  c.price = LabelPriceText(goods.price);
  if (memberPrice.percent != 100) {
    const QString member = LabelPriceText(members::MemberPrice(goods.price, memberPrice.percent));
    // Compared as formatted text: a discount that leaves the shown price unchanged gets no member
    // line.
    if (member != c.price) c.memberLine = memberPrice.caption + QStringLiteral("：") + member;
  }
  c.barcode = OneLine(goods.barcode);
  c.date = date.toString(QStringLiteral("yyyy-MM-dd"));
  return c;
}

}  // namespace labels
