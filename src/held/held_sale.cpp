/*
 * Turns a held sale into the JSON text its record keeps, reads that text back, and makes the texts
 * of its list row. ContentText and ReadContentText share the keys "lines" and "saleDiscount", so a
 * change to one needs the same change in the other. The functions keep no state between calls: the
 * caller passes the current time in.
 */
#include "held/held_sale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "store/exact_money.h"

namespace held {

namespace {
constexpr qint64 SecondsInADay = 24 * 60 * 60;
}  // namespace

QString ContentText(const HeldSale &sale) {
  QJsonArray lines;
  for (const sales::SaleLineState &line : sale.lines) lines.append(sales::LineStateJson(line));
  QJsonObject content{{QStringLiteral("lines"), lines}};
  if (sale.saleDiscount) {
    content.insert(QStringLiteral("saleDiscount"), sales::DiscountJson(*sale.saleDiscount));
  }
  return QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact));
}

// Reads into locals and assigns them at the end, so a false return leaves *sale as it was. One
// unreadable line refuses the whole text.
bool ReadContentText(const QString &text, HeldSale *sale) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonObject content = document.object();
  const QJsonValue lines = content.value(QStringLiteral("lines"));
  if (!lines.isArray()) return false;
  QList<sales::SaleLineState> read;
  for (const QJsonValue &value : lines.toArray()) {
    if (!value.isObject()) return false;
    std::optional<sales::SaleLineState> line = sales::ReadLineState(value.toObject());
    if (!line) return false;
    read.append(*line);
  }
  std::optional<discounts::CounterDiscount> saleDiscount;
  // A missing key means no discount, as ContentText leaves it out; an object that cannot be read
  // fails.
  if (const QJsonValue d = content.value(QStringLiteral("saleDiscount")); d.isObject()) {
    saleDiscount = sales::ReadDiscountJson(d.toObject());
    if (!saleDiscount) return false;
  }
  sale->lines = read;
  sale->saleDiscount = saleDiscount;
  return true;
}

// Exactly 86400 seconds is not over a day, 86401 is. An invalid heldAt gives false.
bool HeldOverADay(const QDateTime &heldAt, const QDateTime &now) {
  return heldAt.isValid() && heldAt.secsTo(now) > SecondsInADay;
}

QStringList ListRowTexts(const HeldSale &sale, const QDateTime &now) {
  QStringList flags;
  if (HeldOverADay(sale.heldAt, now)) flags.append(OverADayFlag);
  if (sale.onGrid) flags.append(NotCheckedOutFlag);
  if (!sale.contentRead) flags.append(UnreadableFlag);
  const QString total =
      sale.totalAmount.isEmpty()
          ? QString()
          : store::CentsTextOfThousandths(store::ReadThousandths(sale.totalAmount));
  const QString time =
      sale.heldAt.isValid() ? sale.heldAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
  // The order must match the dialog's six column headers.
  return {time,  sale.operatorName, QString::number(sale.lines.size()),
          total, sale.memberCard,   flags.join(QStringLiteral("，"))};
}

}  // namespace held
