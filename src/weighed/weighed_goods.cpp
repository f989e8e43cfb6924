/*
 * Keeps the record of which goods are sold by weight: each barcode's pricing unit and the PLU
 * number it goes by. Lookups run through one query helper, by barcode or by PLU. A typed PLU can
 * be checked early with CheckPluText, but WriteWeighedGoods checks the number again inside the
 * transaction that stores it, since another till may have taken it in between. Refusals are
 * returned as message texts, with an empty string for success. Grams are also converted here into
 * thousandths of the pricing unit.
 */
#include "weighed/weighed_goods.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "store/value_text.h"

namespace weighed {

namespace {

// This table and the stock table are only read here, to name the goods that hold a PLU.
const QString CatalogueTable = QStringLiteral("商品基本信息");
const QString StockTable = QStringLiteral("库存表");

// The order matters: OfRow reads these columns by position, and Write binds its values in the same
// order.
QString Columns() { return QStringLiteral("\"商品条码\", \"计价单位\", \"PLU\""); }

WeighedGoods OfRow(const store::Row &row) {
  // A unit text that is not recognised becomes kilogram, and a PLU text that is not a number
  // becomes 0, which WriteRefusal would not accept back.
  return {row.value(0), ReadUnit(row.value(1)), row.value(2).toInt()};
}

std::optional<WeighedGoods> FirstOf(store::Database &db, const QString &column,
                                    const QString &value) {
  // The value is bound, while the column name becomes part of the SQL and is therefore quoted.
  // Should several rows match, the one with the lowest rowid wins, so the answer is the same each
  // time.
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY rowid LIMIT 1")
                   .arg(Columns(), store::Quoted(WeighedGoodsTable), store::Quoted(column)),
               {value});
  if (rows.isEmpty()) return std::nullopt;
  return OfRow(rows.first());
}

// The name the shop knows the goods by: its first catalogue record's, else its first stock
// record's.
QString NameOfBarcode(store::Database &db, const QString &barcode) {
  const QString name = db.Scalar(
      QStringLiteral("SELECT \"商品名称\" FROM %1 WHERE \"商品条码\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(CatalogueTable)),
      {barcode});
  // A catalogue record with an empty name counts like a missing one, and the stock table is asked
  // next.
  if (!name.isEmpty()) return name;
  return db.Scalar(
      QStringLiteral("SELECT \"商品名称\" FROM %1 WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(StockTable)),
      {barcode});
}

QString TakenMessage(store::Database &db, int plu, const QString &holder) {
  const QString name = NameOfBarcode(db, holder);
  if (name.isEmpty()) {
    return QStringLiteral("错误：PLU %1 已被条码为 %2 的商品使用，请换一个PLU。")
        .arg(plu)
        .arg(holder);
  }
  // Name and barcode go in through one arg call, which replaces both in a single pass; in two
  // calls, a goods name containing "%3" would be taken for the barcode's place.
  return QStringLiteral("错误：PLU %1 已被商品“%2”（条码 %3）使用，请换一个PLU。")
      .arg(plu)
      .arg(name, holder);
}

// The digits of a typed PLU without its leading zeros (empty for zero), or nothing when it
// holds anything but digits. Full-width digits (a Chinese input method) count as digits.
std::optional<QString> SignificantPluDigits(const QString &pluText) {
  static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
  // Trimmed before the match, so spaces around the number do not refuse it: " 00042 " gives "42".
  QString digits = store::HalfWidth(pluText).trimmed();
  if (!onlyDigits.match(digits).hasMatch()) return std::nullopt;
  while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  return digits;
}

// The refusal of a write, checked inside its transaction so that a till that collided with
// another and runs again sees the other's PLU.
QString WriteRefusal(store::Database &db, const QString &barcode,
                     const std::optional<WeighedGoods> &goods) {
  // Comes before the test for a removal, so removing with an empty barcode is refused as well.
  if (barcode.isEmpty()) return QStringLiteral("错误：缺少商品条码。");
  if (!goods) return {};
  if (goods->plu < 1 || goods->plu > MaxPlu) return QStringLiteral("错误：PLU须为1～99999。");
  const std::optional<WeighedGoods> holder = WeighedGoodsByPlu(db, goods->plu);
  // Goods may be saved again with the PLU they already hold; only another barcode's claim refuses
  // the write.
  if (holder && holder->barcode != barcode) return TakenMessage(db, goods->plu, holder->barcode);
  return {};
}

// Replaces whatever is stored for the barcode, or just removes it when goods is empty. The row is
// stored under the barcode parameter; goods->barcode is not looked at. Both statements must share
// a transaction, or a failed insert would leave the goods without their old record.
void Write(store::Database &db, const QString &barcode, const std::optional<WeighedGoods> &goods) {
  db.Exec(QStringLiteral("DELETE FROM %1 WHERE \"商品条码\" = ?1")
              .arg(store::Quoted(WeighedGoodsTable)),
          {barcode});
  if (!goods) return;
  db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3)")
              .arg(store::Quoted(WeighedGoodsTable), Columns()),
          {barcode, UnitText(goods->unit), QString::number(goods->plu)});
}

}  // namespace

// ReadUnit turns each of these texts back into the same unit; a change here needs the matching
// change there, or stored records would read as kilogram.
QString UnitText(WeightUnit unit) {
  switch (unit) {
    case WeightUnit::Jin:
      return QStringLiteral("斤");
    case WeightUnit::Gram:
      return QStringLiteral("g");
    case WeightUnit::Kilogram:
      break;
  }
  return QStringLiteral("kg");
}

// Ignores case and surrounding spaces. Anything unknown, an empty text included, counts as
// kilogram.
WeightUnit ReadUnit(const QString &text) {
  const QString unit = text.trimmed().toLower();
  if (unit == QStringLiteral("斤") || unit == QStringLiteral("市斤")) return WeightUnit::Jin;
  if (unit == QStringLiteral("g") || unit == QStringLiteral("克")) return WeightUnit::Gram;
  return WeightUnit::Kilogram;
}

qint64 QuantityOfGrams(qint64 grams, WeightUnit unit) {
  // For example, 267 g priced by the 斤: 267 * 1000 = 267000, plus half of 500 is 267250, and / 500
  // gives 534, that is 0.534 斤. The unrounded division already comes out even for these units, as
  // 1, 500 and 1000 all divide 1000.
  const qint64 gramsPerUnit = unit == WeightUnit::Gram ? 1 : unit == WeightUnit::Jin ? 500 : 1000;
  // Thousandths of a unit = grams × 1000 / grams per unit, wide so a gram count of any size
  // is neither wrapped nor cut.
  const __int128 scaled = __int128(grams) * 1000;
  const __int128 half = gramsPerUnit / 2;
  const __int128 rounded =
      scaled >= 0 ? (scaled + half) / gramsPerUnit : (scaled - half) / gramsPerUnit;
  // Priced by the gram, the result is grams * 1000, which can exceed 64 bits; it then stops at the
  // limit instead of wrapping to a wrong sign.
  return qint64(std::clamp<__int128>(rounded, std::numeric_limits<qint64>::min(),
                                     std::numeric_limits<qint64>::max()));
}

std::optional<WeighedGoods> WeighedGoodsOf(store::Database &db, const QString &barcode) {
  if (barcode.isEmpty()) return std::nullopt;
  return FirstOf(db, QStringLiteral("商品条码"), barcode);
}

std::optional<WeighedGoods> WeighedGoodsByPlu(store::Database &db, int plu) {
  if (plu < 1 || plu > MaxPlu) return std::nullopt;
  // Write stores the PLU through QString::number too, so both sides have the same form without
  // leading zeros and comparing them as text finds the row.
  return FirstOf(db, QStringLiteral("PLU"), QString::number(plu));
}

QList<WeighedGoods> AllWeighedGoods(store::Database &db) {
  QList<WeighedGoods> all;
  db.Each(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
              .arg(Columns(), store::Quoted(WeighedGoodsTable)),
          {}, [&](const store::Row &row) {
            all.append(OfRow(row));
            return true;
          });
  // Stored as text, so "10" would sort before "9".
  std::stable_sort(all.begin(), all.end(),
                   [](const WeighedGoods &a, const WeighedGoods &b) { return a.plu < b.plu; });
  return all;
}

// Returns 0 for anything that is not a usable PLU. The length is tested after the leading zeros
// are gone, so "00012345" gives 12345 while "123456" gives 0, and toInt never sees a number too
// large for it.
int ReadPluText(const QString &pluText) {
  const std::optional<QString> significant = SignificantPluDigits(pluText);
  if (!significant || significant->isEmpty() || significant->size() > 5) return 0;
  return significant->toInt();
}

QString CheckPluText(store::Database &db, const QString &pluText, const QString &barcode) {
  // Tested first because SignificantPluDigits also returns nothing for an empty text, which would
  // then get the message about digits.
  if (store::HalfWidth(pluText).trimmed().isEmpty()) {
    return QStringLiteral("错误：计重商品须填写PLU（条码秤上的商品编号，1～99999）。");
  }
  const std::optional<QString> significant = SignificantPluDigits(pluText);
  if (!significant) {
    return QStringLiteral("错误：PLU只能由数字组成（1～99999）。");
  }
  if (significant->isEmpty()) return QStringLiteral("错误：PLU不能为0（1～99999）。");
  if (significant->size() > 5) return QStringLiteral("错误：PLU不能大于99999。");
  const int plu = significant->toInt();
  const std::optional<WeighedGoods> holder = WeighedGoodsByPlu(db, plu);
  if (holder && holder->barcode != barcode) return TakenMessage(db, plu, holder->barcode);
  return {};
}

// Returns an empty string once the record is stored or removed, otherwise the message to show.
// Inside a caller's transaction a refusal only comes back as text: what the caller wrote before
// stays pending, and the caller decides what becomes of it.
QString WriteWeighedGoods(store::Database &db, const QString &barcode,
                          const std::optional<WeighedGoods> &goods) {
  QString refusal;
  auto work = [&] {
    // Assigned afresh on each run, so a repeated attempt does not keep the refusal of the one
    // before.
    refusal = WriteRefusal(db, barcode, goods);
    if (refusal.isEmpty()) Write(db, barcode, goods);
  };
  if (db.InTransaction()) {
    // A failed statement is the caller's transaction's to roll back (or run again).
    work();
    return refusal;
  }
  const QString error = store::RunInTransaction(db, work);
  // A failed transaction outranks any refusal noted during the attempt. The prefix is added only
  // where it is lacking, so both kinds of message begin alike.
  if (!error.isEmpty()) {
    return error.startsWith(QStringLiteral("错误：")) ? error : QStringLiteral("错误：") + error;
  }
  return refusal;
}

}  // namespace weighed
