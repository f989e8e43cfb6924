/*
 * Turns a receipt, a cash-up or a table of captions and values into lines of text for the paper
 * width in the settings. ReceiptLines works down the paper from heading and goods to totals,
 * payments, member and footer, while CashUpLines hands its rows to RowLines. Widths count GB18030
 * bytes, two for a common Chinese character, so the right-hand figures line up. The figures come
 * from the receipt as they stand; only the money received and the change are summed here.
 */
#include "receipts/receipt_layout.h"

#include "store/exact_money.h"
#include "store/text_encoding.h"
#include "store/value_text.h"

namespace receipts {

// Texts too long for one line still get one space between them and run past width; nothing is cut.
// At width 32, "数量：" (6) and "3" (1) are set 25 spaces apart.
QString Spread(const QString &left, const QString &right, int width) {
  const int gap = width - store::Gb18030Length(left) - store::Gb18030Length(right);
  return left + QString(qMax(1, gap), QLatin1Char(' ')) + right;
}

// Pads the left only. "销售小票" takes 8 of 32, so 12 spaces go before it; text that fills the line or
// exceeds it comes back unchanged.
QString Centred(const QString &text, int width) {
  const int gap = (width - store::Gb18030Length(text)) / 2;
  return gap > 0 ? QString(gap, QLatin1Char(' ')) + text : text;
}

// Fills each piece greedily, without looking for word breaks: at width 5, "收银员" becomes "收银" (4)
// and "员". A character wider than width still gets a piece of its own.
QStringList Wrapped(const QString &text, int width) {
  QStringList pieces;
  QString piece;
  int used = 0;
  // By code points, so a character outside the basic plane stays whole.
  for (const uint code : text.toUcs4()) {
    const QString c = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
    const int w = store::Gb18030Length(c);
    if (used + w > width && !piece.isEmpty()) {
      pieces.append(piece);
      piece.clear();
      used = 0;
    }
    piece += c;
    used += w;
  }
  // Empty text gives one empty piece, so the list is never empty; AddSaving relies on that when it
  // takes the last piece.
  if (!piece.isEmpty() || pieces.isEmpty()) pieces.append(piece);
  return pieces;
}

namespace {

QString Money(const QString &text) {
  return store::ThousandthsText(store::RoundedToCents(store::ReadThousandths(text)));
}

// A saving: its name (cut into pieces when long) with the money it took off on the right.
void AddSaving(QStringList &out, const QString &name, const QString &amount, int width) {
  const QString value = QStringLiteral("-") + Money(amount);
  // Keeps room for the amount and one space: a 5-byte amount on a 32 line leaves 26 for the name.
  // The floor of 2 still fits a Chinese character when the amount is very long.
  QStringList pieces = Wrapped(name, qMax(2, width - store::Gb18030Length(value) - 1));
  const QString last = pieces.takeLast();
  out.append(pieces);
  out.append(Spread(last, value, width));
}

void AddHeading(QStringList &out, const QString &shopName, const QString &title, int width) {
  for (const QString &piece : Wrapped(shopName, width)) {
    // An unset shop name wraps to one empty piece, which would otherwise print as a blank line.
    if (!piece.isEmpty()) out.append(Centred(piece, width));
  }
  out.append(Centred(title, width));
}

}  // namespace

QStringList ReceiptLines(const Receipt &r, const ReceiptSettings &settings) {
  const int width = LineWidth(settings.paperWidth);
  const QString rule(width, QLatin1Char('-'));
  QStringList out;
  AddHeading(out, settings.shopName,
             r.reprint ? QStringLiteral("销售小票（重打）") : QStringLiteral("销售小票"), width);
  out.append(QStringLiteral("单号：") + r.number);
  out.append(QStringLiteral("时间：") + r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  if (!r.operatorName.isEmpty()) out.append(QStringLiteral("收银员：") + r.operatorName);
  out.append(rule);
  for (const ReceiptLine &line : r.lines) {
    out.append(Wrapped(line.name, width));
    out.append(Spread(QStringLiteral("  %1 × %2").arg(line.quantity, Money(line.price)),
                      Money(line.subtotal), width));
    for (const ReceiptSaving &saving : line.savings) {
      // The indent is part of the name, so only the first piece of a long one is indented.
      AddSaving(out, QStringLiteral("  ") + saving.name, saving.amount, width);
    }
  }
  for (const ReceiptSaving &saving : r.saleSavings) AddSaving(out, saving.name, saving.amount, width);
  out.append(rule);
  out.append(Spread(QStringLiteral("数量："), r.totalQuantity, width));
  out.append(Spread(QStringLiteral("合计："), Money(r.total), width));
  if (store::ReadThousandths(r.savings) > 0) {
    out.append(Spread(QStringLiteral("优惠："), Money(r.savings), width));
  }
  // Summed over all payments, as a sale may be split between several ways; each way's own line
  // shows the amount it paid.
  qint64 received = 0;
  qint64 change = 0;
  for (const payments::Payment &p : r.payments) {
    out.append(Spread(p.way + QStringLiteral("："), payments::MoneyTextOfCents(p.amountCents), width));
    received += p.receivedCents;
    change += p.changeCents;
  }
  // With neither payments nor a sale paid from the balance, no payment line is printed.
  if (!r.payments.isEmpty()) {
    out.append(Spread(QStringLiteral("实收："), payments::MoneyTextOfCents(received), width));
    out.append(Spread(QStringLiteral("找零："), payments::MoneyTextOfCents(change), width));
  } else if (r.paidFromBalance) {
    out.append(Spread(payments::StoredValueWay + QStringLiteral("："), Money(r.total), width));
  }
  if (!r.memberCard.isEmpty()) {
    out.append(rule);
    out.append(QStringLiteral("会员卡：") + r.memberCard);
    out.append(Spread(QStringLiteral("本单积分："), r.memberPoints, width));
    if (!r.memberPointsHeld.isEmpty()) {
      out.append(Spread(QStringLiteral("积分余额："), r.memberPointsHeld, width));
    }
    if (!r.memberBalance.isEmpty()) {
      out.append(Spread(QStringLiteral("储值余额："), Money(r.memberBalance), width));
    }
  }
  if (!settings.footer.isEmpty()) {
    out.append(rule);
    for (const QString &piece : Wrapped(settings.footer, width)) out.append(Centred(piece, width));
  }
  return out;
}

QStringList CashUpLines(const payments::CashUp &c, const ReceiptSettings &settings) {
  return RowLines(QStringLiteral("日结单"), payments::CashUpRows(c), settings);
}

QStringList RowLines(const QString &title, const store::Rows &rows,
                     const ReceiptSettings &settings) {
  const int width = LineWidth(settings.paperWidth);
  const QString rule(width, QLatin1Char('-'));
  QStringList out;
  AddHeading(out, settings.shopName, title, width);
  for (const QStringList &row : rows) {
    // The empty caption alone decides on a rule. Other rows need a second text, and their captions
    // come without the colon.
    if (row[0].isEmpty()) {
      out.append(rule);
    } else {
      out.append(Spread(row[0] + QStringLiteral("："), row[1], width));
    }
  }
  return out;
}

// The figures are typed in, not computed, so they must be kept in step: 2 × 1.5 + 68 = 71, and
// 10000 cents received less 7100 leaves 2900.
Receipt SampleReceipt() {
  Receipt r;
  r.number = QStringLiteral("2026010100001");
  r.time = QDateTime(QDate(2026, 1, 1), QTime(9, 30));
  r.operatorName = QStringLiteral("收银员甲");
  r.lines = {{QStringLiteral("矿泉水550ml"), QStringLiteral("2"), QStringLiteral("1.5"),
              QStringLiteral("3"), {}},
             {QStringLiteral("特级初榨橄榄油礼盒装500毫升"), QStringLiteral("1"),
              QStringLiteral("68"), QStringLiteral("68"), {}}};
  r.totalQuantity = QStringLiteral("3");
  r.total = QStringLiteral("71");
  r.payments = {{payments::CashWay, 7100, 10000, 2900}};
  return r;
}

}  // namespace receipts
