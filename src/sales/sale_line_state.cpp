/*
 * Turns the lines of a sale into JSON text and back. LineStatesText builds an array of
 * LineStateJson objects, and ReadLineStatesText takes the array apart through ReadLineState.
 * Writer and reader share their keys only by spelling, so a key changed on one side must change on
 * the other, and text already stored keeps the old one. Reading refuses a line whose goods,
 * quantity, weighing or discount kind cannot be made out, and one refused line refuses the whole
 * list; other missing fields fall back to empty or default values.
 */
#include "sales/sale_line_state.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sales {

namespace {

using discounts::DiscountKind;

// Whole thousandths travel as text: a JSON number is a double and would round large values.
QString Number(qint64 value) { return QString::number(value); }

// Zero and absent stay apart: "0" reads as 0, while a missing key, a bare JSON number or text such
// as "1.5" gives nothing, because toString() is empty for anything but a string and toLongLong
// takes whole numbers only.
std::optional<qint64> ReadNumber(const QJsonValue &value) {
  bool ok = false;
  const qint64 number = value.toString().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return number;
}

QString TimeText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }
QDateTime ReadTime(const QJsonValue &value) {
  return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// The names are what stored text holds, so renaming one makes older text with it unreadable. A
// discount kind without an entry here would be written with no "kind" and then refused by
// ReadDiscountJson, and its line with it.
const QList<std::pair<DiscountKind, QString>> &KindNames() {
  static const QList<std::pair<DiscountKind, QString>> names = {
      {DiscountKind::LineRate, QStringLiteral("lineRate")},
      {DiscountKind::LinePrice, QStringLiteral("linePrice")},
      {DiscountKind::SaleRate, QStringLiteral("saleRate")},
      {DiscountKind::SaleAmount, QStringLiteral("saleAmount")},
      {DiscountKind::RoundOff, QStringLiteral("roundOff")},
  };
  return names;
}

QJsonObject ApprovalJson(const CellApproval &approval) {
  return {{QStringLiteral("owner"), approval.owner},
          {QStringLiteral("time"), TimeText(approval.time)},
          {QStringLiteral("value"), approval.value},
          {QStringLiteral("before"), approval.before}};
}

// The owner decides whether there is an approval: no object or an empty owner gives nothing. A
// time that cannot be read does not, and leaves the approval with an invalid time.
std::optional<CellApproval> ReadApproval(const QJsonValue &value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject json = value.toObject();
  CellApproval approval;
  approval.owner = json.value(QStringLiteral("owner")).toString();
  if (approval.owner.isEmpty()) return std::nullopt;
  approval.time = ReadTime(json.value(QStringLiteral("time")));
  approval.value = json.value(QStringLiteral("value")).toString();
  approval.before = json.value(QStringLiteral("before")).toString();
  return approval;
}

}  // namespace

QJsonObject DiscountJson(const discounts::CounterDiscount &discount) {
  QJsonObject json;
  for (const auto &[kind, name] : KindNames()) {
    if (kind == discount.kind) json.insert(QStringLiteral("kind"), name);
  }
  json.insert(QStringLiteral("pay"), discount.pay);
  json.insert(QStringLiteral("value"), Number(discount.value));
  json.insert(QStringLiteral("reason"), discount.reason);
  json.insert(QStringLiteral("givenBy"), discount.givenBy);
  json.insert(QStringLiteral("approvedSaving"), Number(discount.approvedSaving));
  if (discount.approval) {
    json.insert(QStringLiteral("approvedBy"), discount.approval->owner);
    json.insert(QStringLiteral("approvedAt"), TimeText(discount.approval->time));
  }
  return json;
}

std::optional<discounts::CounterDiscount> ReadDiscountJson(const QJsonObject &json) {
  discounts::CounterDiscount discount;
  const QString kind = json.value(QStringLiteral("kind")).toString();
  bool known = false;
  for (const auto &[k, name] : KindNames()) {
    if (name == kind) {
      discount.kind = k;
      known = true;
    }
  }
  if (!known) return std::nullopt;
  // Unlike the kind, these figures have fallbacks: a pay that is missing or not a whole number
  // becomes 10000, and an unreadable value or approvedSaving becomes 0.
  discount.pay = json.value(QStringLiteral("pay")).toInt(10000);
  discount.value = ReadNumber(json.value(QStringLiteral("value"))).value_or(0);
  discount.reason = json.value(QStringLiteral("reason")).toString();
  discount.givenBy = json.value(QStringLiteral("givenBy")).toString();
  discount.approvedSaving = ReadNumber(json.value(QStringLiteral("approvedSaving"))).value_or(0);
  const QString owner = json.value(QStringLiteral("approvedBy")).toString();
  if (!owner.isEmpty()) {
    discount.approval =
        operators::OwnerApproval{owner, ReadTime(json.value(QStringLiteral("approvedAt")))};
  }
  return discount;
}

QJsonObject LineStateJson(const SaleLineState &line) {
  QJsonObject json{{QStringLiteral("barcode"), line.barcode},
                   {QStringLiteral("name"), line.name},
                   {QStringLiteral("unit"), line.unit},
                   {QStringLiteral("packingSize"), line.packingSize},
                   {QStringLiteral("sellingPrice"), line.sellingPrice},
                   {QStringLiteral("price"), line.price},
                   {QStringLiteral("typedPrice"), line.typedPrice},
                   {QStringLiteral("quantity"), line.quantity}};
  if (line.weighing) {
    QJsonObject weighing{{QStringLiteral("unit"), line.weighing->unit},
                         {QStringLiteral("quantity"), Number(line.weighing->quantity)},
                         {QStringLiteral("labelCode"), line.weighing->labelCode}};
    // Left out rather than written as 0, so that a weighing without a label amount reads back as
    // having none.
    if (line.weighing->labelAmount) {
      weighing.insert(QStringLiteral("labelAmount"), Number(*line.weighing->labelAmount));
    }
    json.insert(QStringLiteral("weighing"), weighing);
  }
  if (line.discount) json.insert(QStringLiteral("discount"), DiscountJson(*line.discount));
  if (line.priceApproval) {
    json.insert(QStringLiteral("priceApproval"), ApprovalJson(*line.priceApproval));
  }
  if (line.quantityApproval) {
    json.insert(QStringLiteral("quantityApproval"), ApprovalJson(*line.quantityApproval));
  }
  return json;
}

std::optional<SaleLineState> ReadLineState(const QJsonObject &json) {
  SaleLineState line;
  line.barcode = json.value(QStringLiteral("barcode")).toString();
  line.name = json.value(QStringLiteral("name")).toString();
  line.quantity = json.value(QStringLiteral("quantity")).toString();
  // A barcode or a name alone is enough to know the goods by, but the quantity must be there: an
  // empty barcode with a name and "2" passes, a barcode with an empty quantity does not.
  if ((line.barcode.isEmpty() && line.name.isEmpty()) || line.quantity.isEmpty()) {
    return std::nullopt;
  }
  line.unit = json.value(QStringLiteral("unit")).toString();
  line.packingSize = json.value(QStringLiteral("packingSize")).toString();
  line.sellingPrice = json.value(QStringLiteral("sellingPrice")).toString();
  line.price = json.value(QStringLiteral("price")).toString();
  line.typedPrice = json.value(QStringLiteral("typedPrice")).toBool();
  if (const QJsonValue weighing = json.value(QStringLiteral("weighing")); weighing.isObject()) {
    const QJsonObject w = weighing.toObject();
    WeighedLine weighed;
    weighed.unit = w.value(QStringLiteral("unit")).toString();
    const std::optional<qint64> quantity = ReadNumber(w.value(QStringLiteral("quantity")));
    // No weighing object means a line sold by the piece. One that is there but lacks its unit or
    // quantity refuses the line, since going on would put weighed goods back with a weight of 0 or
    // as pieces.
    if (weighed.unit.isEmpty() || !quantity) return std::nullopt;
    weighed.quantity = *quantity;
    weighed.labelAmount = ReadNumber(w.value(QStringLiteral("labelAmount")));
    weighed.labelCode = w.value(QStringLiteral("labelCode")).toString();
    line.weighing = weighed;
  }
  if (const QJsonValue discount = json.value(QStringLiteral("discount")); discount.isObject()) {
    line.discount = ReadDiscountJson(discount.toObject());
    // Reading on without it would quietly put the line back at its undiscounted price.
    if (!line.discount) return std::nullopt;
  }
  // An approval that cannot be read is dropped and the line still stands, only without the owner's
  // word on that cell.
  line.priceApproval = ReadApproval(json.value(QStringLiteral("priceApproval")));
  line.quantityApproval = ReadApproval(json.value(QStringLiteral("quantityApproval")));
  return line;
}

QString LineStatesText(const QList<SaleLineState> &lines) {
  QJsonArray array;
  for (const SaleLineState &line : lines) array.append(LineStateJson(line));
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<QList<SaleLineState>> ReadLineStatesText(const QString &text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  // Empty text is a parse error and gives nothing; "[]" is an empty list.
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QList<SaleLineState> lines;
  for (const QJsonValue &value : document.array()) {
    if (!value.isObject()) return std::nullopt;
    std::optional<SaleLineState> line = ReadLineState(value.toObject());
    // All or nothing: a list short of one line would pass for the whole sale.
    if (!line) return std::nullopt;
    lines.append(*line);
  }
  return lines;
}

}  // namespace sales
