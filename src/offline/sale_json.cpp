/*
 * Turns a checked-out sale into one compact JSON text and reads such a text back. SaleJsonText
 * assembles the object from one helper per nested part; ReadSaleJsonText checks the form and then
 * rebuilds the sale through a Reader. The Reader's methods share one flag that they only ever
 * clear, so reading runs on to the end, and there the flag decides between the sale and nothing.
 * Writer and reader meet only in the key texts: a missing key mostly reads as an empty value, so a
 * key renamed on one side alone can lose its field without any error.
 */
#include "offline/sale_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "sales/sale_line_state.h"

namespace offline {

namespace {

// Raised by the form's version: a text of a later form is not read as this one.
constexpr int FormVersion = 1;

// Whole thousandths and cents travel as text: a JSON number is a double and would round
// large values.
QString Number(qint64 value) { return QString::number(value); }
// Milliseconds are kept so that Reader::Time gets them back. An invalid time becomes an empty
// text, which Reader::Time refuses: a sale or approval written without a valid time cannot be read
// again.
QString TimeText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }

// Text fields go in as they stand, while the whole-number savings and shares go through Number,
// because Reader::Integer accepts them only as text. A field added here needs its counterpart in
// Reader::Line under the same key.
QJsonObject LineJson(const sales::SoldLine &line) {
  QJsonObject json{{QStringLiteral("barcode"), line.barcode},
                   {QStringLiteral("name"), line.name},
                   {QStringLiteral("unit"), line.unit},
                   {QStringLiteral("packingSize"), line.packingSize},
                   {QStringLiteral("price"), line.price},
                   {QStringLiteral("quantity"), line.quantity},
                   {QStringLiteral("subtotal"), line.subtotal},
                   {QStringLiteral("originalPrice"), line.originalPrice},
                   {QStringLiteral("memberSaving"), Number(line.memberSaving)},
                   {QStringLiteral("promotion"), line.promotion},
                   {QStringLiteral("promotionSaving"), Number(line.promotionSaving)},
                   {QStringLiteral("spendSavingShare"), Number(line.spendSavingShare)},
                   {QStringLiteral("weighedUnit"), line.weighedUnit},
                   {QStringLiteral("discountSaving"), Number(line.discountSaving)},
                   {QStringLiteral("saleDiscountShare"), Number(line.saleDiscountShare)},
                   {QStringLiteral("roundOffShare"), Number(line.roundOffShare)}};
  // Left out when the line has no discount: Reader::Discount takes a missing key as none, whereas
  // a null in its place would make the whole text unreadable.
  if (line.discount) json.insert(QStringLiteral("discount"), sales::DiscountJson(*line.discount));
  return json;
}

// The yes/no fields stay JSON booleans, since Reader::Flag refuses a text such as "true".
QJsonObject MemberJson(const members::MemberCharge &member) {
  return {{QStringLiteral("card"), member.card},
          {QStringLiteral("points"), member.points},
          {QStringLiteral("payFromBalance"), member.payFromBalance},
          {QStringLiteral("operatorName"), member.operatorName},
          {QStringLiteral("balancePayment"), member.balancePayment},
          {QStringLiteral("cardShown"), member.cardShown}};
}

// Quantities and amounts are already text in the charge, so unlike the savings of a line they need
// no Number. The array keeps the order of the records.
QJsonObject PromotionJson(const promotions::PromotionCharge &promotion) {
  QJsonArray records;
  for (const promotions::PromotionSaleRecord &record : promotion.records) {
    records.append(QJsonObject{{QStringLiteral("promotion"), record.promotion},
                               {QStringLiteral("barcode"), record.barcode},
                               {QStringLiteral("name"), record.name},
                               {QStringLiteral("quantity"), record.quantity},
                               {QStringLiteral("amount"), record.amount},
                               {QStringLiteral("saving"), record.saving}});
  }
  return {{QStringLiteral("items"), promotion.items},
          {QStringLiteral("amount"), promotion.amount},
          {QStringLiteral("records"), records}};
}

// Amounts are whole cents written as text: 12.50 is 1250 in amountCents and "1250" in the JSON.
QJsonObject PaymentJson(const payments::Payment &payment) {
  return {{QStringLiteral("way"), payment.way},
          {QStringLiteral("amountCents"), Number(payment.amountCents)},
          {QStringLiteral("receivedCents"), Number(payment.receivedCents)},
          {QStringLiteral("changeCents"), Number(payment.changeCents)}};
}

// The time of an approval is its own, apart from the sale's, and must be valid for the sale to be
// read back.
QJsonObject ApprovalJson(const operators::ActionRecord &record) {
  return {{QStringLiteral("time"), TimeText(record.time)},
          {QStringLiteral("operatorName"), record.operatorName},
          {QStringLiteral("approvedBy"), record.approvedBy},
          {QStringLiteral("action"), record.action},
          {QStringLiteral("documentNumber"), record.documentNumber},
          {QStringLiteral("details"), record.details}};
}

// Reads the parts of one object; any part of the wrong kind marks the whole text unreadable.
class Reader {
 public:
  // ok must start out true and outlive the Reader, which keeps the pointer. No method sets it back
  // to true, so a good part read later cannot hide a bad one.
  explicit Reader(bool *ok) : m_ok(ok) {}

  // A missing key gives an empty text and is no error, so a text field added later leaves the
  // texts already queued readable. A key that is there with another kind, null included, marks the
  // text. Fields that must not be empty are checked by the callers.
  QString Text(const QJsonObject &json, const QString &key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined()) return {};
    if (!value.isString()) *m_ok = false;
    return value.toString();
  }
  // Undoes Number: "1250" gives 1250, and a missing key gives 0. A bare JSON number is refused,
  // because toString returns an empty text for it; so are an empty text and a value too large for
  // qint64.
  qint64 Integer(const QJsonObject &json, const QString &key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined()) return 0;
    bool read = false;
    const qint64 number = value.toString().toLongLong(&read);
    if (!read) *m_ok = false;
    return number;
  }
  // A missing key reads as false.
  bool Flag(const QJsonObject &json, const QString &key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined()) return false;
    if (!value.isBool()) *m_ok = false;
    return value.toBool();
  }
  // Unlike Text, Integer and Flag, this refuses a missing key: Text then returns an empty text,
  // which is no valid time.
  QDateTime Time(const QJsonObject &json, const QString &key) {
    const QDateTime time = QDateTime::fromString(Text(json, key), Qt::ISODateWithMs);
    if (!time.isValid()) *m_ok = false;
    return time;
  }
  // A missing list reads as an empty one. Whether it may be empty is for the caller to say: a sale
  // needs lines but may come without approvals.
  QJsonArray Array(const QJsonObject &json, const QString &key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined()) return {};
    if (!value.isArray()) *m_ok = false;
    return value.toArray();
  }
  // Takes a value and not a key, so that it serves list elements as well as named parts. For a
  // value of another kind it returns an empty object, and the caller reads on with the flag
  // already cleared.
  QJsonObject Object(const QJsonValue &value) {
    if (!value.isObject()) *m_ok = false;
    return value.toObject();
  }
  // No key means no discount. A discount that is there but cannot be read marks the text, so that
  // it is not quietly dropped while the amounts still reflect it.
  std::optional<discounts::CounterDiscount> Discount(const QJsonObject &json, const QString &key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined()) return std::nullopt;
    std::optional<discounts::CounterDiscount> discount = sales::ReadDiscountJson(Object(value));
    if (!discount) *m_ok = false;
    return discount;
  }

  sales::SoldLine Line(const QJsonObject &json) {
    sales::SoldLine line;
    line.barcode = Text(json, QStringLiteral("barcode"));
    line.name = Text(json, QStringLiteral("name"));
    // Either one is enough to tell the goods: a line with a name but no barcode is read, a line
    // with neither is refused.
    if (line.barcode.isEmpty() && line.name.isEmpty()) *m_ok = false;
    line.unit = Text(json, QStringLiteral("unit"));
    line.packingSize = Text(json, QStringLiteral("packingSize"));
    line.price = Text(json, QStringLiteral("price"));
    line.quantity = Text(json, QStringLiteral("quantity"));
    line.subtotal = Text(json, QStringLiteral("subtotal"));
    line.originalPrice = Text(json, QStringLiteral("originalPrice"));
    line.memberSaving = Integer(json, QStringLiteral("memberSaving"));
    line.promotion = Text(json, QStringLiteral("promotion"));
    line.promotionSaving = Integer(json, QStringLiteral("promotionSaving"));
    line.spendSavingShare = Integer(json, QStringLiteral("spendSavingShare"));
    line.weighedUnit = Text(json, QStringLiteral("weighedUnit"));
    line.discount = Discount(json, QStringLiteral("discount"));
    line.discountSaving = Integer(json, QStringLiteral("discountSaving"));
    line.saleDiscountShare = Integer(json, QStringLiteral("saleDiscountShare"));
    line.roundOffShare = Integer(json, QStringLiteral("roundOffShare"));
    return line;
  }

  members::MemberCharge Member(const QJsonObject &json) {
    members::MemberCharge member;
    member.card = Text(json, QStringLiteral("card"));
    // Text lets a missing card pass, so it is refused here: a member part is of use only with its
    // card.
    if (member.card.isEmpty()) *m_ok = false;
    member.points = Text(json, QStringLiteral("points"));
    member.payFromBalance = Flag(json, QStringLiteral("payFromBalance"));
    member.operatorName = Text(json, QStringLiteral("operatorName"));
    member.balancePayment = Text(json, QStringLiteral("balancePayment"));
    member.cardShown = Flag(json, QStringLiteral("cardShown"));
    return member;
  }

  // No field is required here; only a value of the wrong kind or an invalid record spoils the
  // text.
  promotions::PromotionCharge Promotion(const QJsonObject &json) {
    promotions::PromotionCharge promotion;
    promotion.items = Text(json, QStringLiteral("items"));
    promotion.amount = Text(json, QStringLiteral("amount"));
    for (const QJsonValue &value : Array(json, QStringLiteral("records"))) {
      const QJsonObject record = Object(value);
      // The values are matched to the record's fields by position, and all are text, so the
      // compiler would not notice two of them swapped. Keep this order in step with
      // promotions::PromotionSaleRecord.
      promotion.records.append({Text(record, QStringLiteral("promotion")),
                                Text(record, QStringLiteral("barcode")),
                                Text(record, QStringLiteral("name")),
                                Text(record, QStringLiteral("quantity")),
                                Text(record, QStringLiteral("amount")),
                                Text(record, QStringLiteral("saving"))});
    }
    return promotion;
  }

  payments::Payment Payment(const QJsonObject &json) {
    payments::Payment payment;
    payment.way = Text(json, QStringLiteral("way"));
    // The way must be named, while a missing amount reads as 0.
    if (payment.way.isEmpty()) *m_ok = false;
    payment.amountCents = Integer(json, QStringLiteral("amountCents"));
    payment.receivedCents = Integer(json, QStringLiteral("receivedCents"));
    payment.changeCents = Integer(json, QStringLiteral("changeCents"));
    return payment;
  }

  operators::ActionRecord Approval(const QJsonObject &json) {
    operators::ActionRecord record;
    record.time = Time(json, QStringLiteral("time"));
    record.operatorName = Text(json, QStringLiteral("operatorName"));
    record.approvedBy = Text(json, QStringLiteral("approvedBy"));
    record.action = Text(json, QStringLiteral("action"));
    record.documentNumber = Text(json, QStringLiteral("documentNumber"));
    record.details = Text(json, QStringLiteral("details"));
    return record;
  }

 private:
  // The caller's flag, not owned.
  bool *m_ok;
};

}  // namespace

// Lists are written even when empty, optional parts only when set. The till's id may stay a JSON
// number, since a double holds every int exactly. sale.number goes in as given and must not be
// empty, or ReadSaleJsonText refuses the text; SaleQueue::Queue therefore sets the offline number
// first.
QString SaleJsonText(const sales::Sale &sale) {
  QJsonArray lines;
  for (const sales::SoldLine &line : sale.lines) lines.append(LineJson(line));
  QJsonArray payments;
  for (const payments::Payment &payment : sale.payments) payments.append(PaymentJson(payment));
  QJsonArray approvals;
  for (const operators::ActionRecord &record : sale.approvals) approvals.append(ApprovalJson(record));
  QJsonObject json{{QStringLiteral("form"), FormVersion},
                   {QStringLiteral("number"), sale.number},
                   {QStringLiteral("totalQuantity"), sale.totalQuantity},
                   {QStringLiteral("totalAmount"), sale.totalAmount},
                   {QStringLiteral("time"), TimeText(sale.time)},
                   {QStringLiteral("lines"), lines},
                   {QStringLiteral("operatorName"), sale.operatorName},
                   {QStringLiteral("payments"), payments},
                   {QStringLiteral("savings"), sale.savings},
                   {QStringLiteral("approvals"), approvals},
                   {QStringLiteral("heldSaleId"), sale.heldSaleId},
                   {QStringLiteral("till"), sale.till},
                   {QStringLiteral("tillId"), sale.tillId}};
  // The presence of the key is what tells the reader that the sale had this part, so nothing is
  // written in its place when it is absent.
  if (sale.member) json.insert(QStringLiteral("member"), MemberJson(*sale.member));
  if (sale.promotion) json.insert(QStringLiteral("promotion"), PromotionJson(*sale.promotion));
  if (sale.saleDiscount) {
    json.insert(QStringLiteral("saleDiscount"), sales::DiscountJson(*sale.saleDiscount));
  }
  if (sale.roundOff) json.insert(QStringLiteral("roundOff"), sales::DiscountJson(*sale.roundOff));
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

std::optional<sales::Sale> ReadSaleJsonText(const QString &text) {
  QJsonParseError parsed;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parsed);
  if (parsed.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject json = document.object();
  // Checked before any field, as the fields of another form may mean something else. A text with
  // no form at all gives 0 here and is refused too.
  if (json.value(QStringLiteral("form")).toInt() != FormVersion) return std::nullopt;

  bool ok = true;
  Reader read(&ok);
  sales::Sale sale;
  sale.number = read.Text(json, QStringLiteral("number"));
  sale.totalQuantity = read.Text(json, QStringLiteral("totalQuantity"));
  sale.totalAmount = read.Text(json, QStringLiteral("totalAmount"));
  sale.time = read.Time(json, QStringLiteral("time"));
  for (const QJsonValue &line : read.Array(json, QStringLiteral("lines"))) {
    sale.lines.append(read.Line(read.Object(line)));
  }
  sale.operatorName = read.Text(json, QStringLiteral("operatorName"));
  // A key that is present must hold an object: "member": null is refused, not read as a sale
  // without a member.
  if (json.contains(QStringLiteral("member"))) {
    sale.member = read.Member(read.Object(json.value(QStringLiteral("member"))));
  }
  if (json.contains(QStringLiteral("promotion"))) {
    sale.promotion = read.Promotion(read.Object(json.value(QStringLiteral("promotion"))));
  }
  for (const QJsonValue &payment : read.Array(json, QStringLiteral("payments"))) {
    sale.payments.append(read.Payment(read.Object(payment)));
  }
  sale.savings = read.Text(json, QStringLiteral("savings"));
  // These two need no contains test, because Reader::Discount tells a missing key from an
  // unreadable one itself.
  sale.saleDiscount = read.Discount(json, QStringLiteral("saleDiscount"));
  sale.roundOff = read.Discount(json, QStringLiteral("roundOff"));
  for (const QJsonValue &approval : read.Array(json, QStringLiteral("approvals"))) {
    sale.approvals.append(read.Approval(read.Object(approval)));
  }
  sale.heldSaleId = read.Text(json, QStringLiteral("heldSaleId"));
  sale.till = read.Text(json, QStringLiteral("till"));
  const QJsonValue tillId = json.value(QStringLiteral("tillId"));
  // Required, unlike most fields: a missing key is no number either, so it is refused instead of
  // passing as till 0.
  if (!tillId.isDouble()) ok = false;
  sale.tillId = tillId.toInt();
  if (sale.number.isEmpty() || sale.lines.isEmpty()) ok = false;
  // Looked at only here, after every part was read; a partly filled sale never reaches the caller.
  if (!ok) return std::nullopt;
  return sale;
}

}  // namespace offline
