#include "split/goods_split.h"

#include "store/value_text.h"

namespace split {

namespace {

const QString LineBreak = QStringLiteral("\r\n");
constexpr int GoodsTextLines = 6;

QString Field(const QStringList &fields, int column) { return fields.value(column); }

// A goods item that already splits into a child of its own (an own-barcode split has none).
bool HasChild(store::Database &db, const QString &barcode, const QString &name) {
  return !db.Scalar(QStringLiteral("SELECT 1 FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 AND "
                                   "\"商品名称\" = ?2 AND \"条码\" <> '' AND \"条码\" <> ?3 "
                                   "LIMIT 1"),
                    {barcode, name, OwnBarcodeMarker})
              .isEmpty();
}

// A goods item recorded as the child of other goods (found by its barcode, as the counter
// finds it).
bool IsChildOfOther(store::Database &db, const QString &barcode, const QString &name) {
  return !db.Scalar(QStringLiteral("SELECT 1 FROM \"商品基本信息\" WHERE \"条码\" = ?1 AND "
                                   "NOT (\"商品条码\" = ?1 AND \"商品名称\" = ?2) LIMIT 1"),
                    {barcode, name})
              .isEmpty();
}

void UpdateSplitColumns(store::Database &db, const QString &barcode, const QString &name,
                        const SplitColumns &columns) {
  db.Exec(QStringLiteral("UPDATE \"商品基本信息\" SET \"拆分数量\" = ?1, \"条码\" = ?2, "
                         "\"拆分名称\" = ?3 WHERE \"商品条码\" = ?4 AND \"商品名称\" = ?5"),
          {columns.quantity, columns.childBarcode, columns.childName, barcode, name});
}

}  // namespace

QString GoodsText(const QStringList &row) {
  QString text;
  for (int column = 0; column < GoodsTextLines; ++column) text += row.value(column) + LineBreak;
  return text;
}

QStringList GoodsTextFields(const QString &text) { return store::SplitText(text, LineBreak); }

QString CheckSplitForm(SplitRule rule, const QString &parentText, const QString &childText,
                       const QString &quantityText) {
  if (parentText.isEmpty()) return QStringLiteral("错误：没有可供修改的数据。");
  if (rule == NewBarcodeSplit && childText.isEmpty()) {
    return QStringLiteral("错误：没有选中子项。");
  }
  if (store::ReadInteger(quantityText) <= 1) return QStringLiteral("错误：拆出数量必需大于1。");
  if (rule != NewBarcodeSplit) return {};
  const QStringList parent = GoodsTextFields(parentText);
  const QStringList child = GoodsTextFields(childText);
  if (Field(parent, BarcodeColumn) == Field(child, BarcodeColumn)) {
    return QStringLiteral("错误：父项和子项不能是同一商品。");
  }
  return {};
}

QString PairRefusal(store::Database &db, SplitRule rule, const QString &parentText,
                    const QString &childText) {
  if (rule != NewBarcodeSplit) return {};
  // The counter opens one level only: a child must not split further, and a child must not
  // get a child of its own.
  const QStringList parent = GoodsTextFields(parentText);
  const QStringList child = GoodsTextFields(childText);
  if (HasChild(db, Field(child, BarcodeColumn), Field(child, NameColumn))) {
    return QStringLiteral("错误：已有子项的商品不能成为其它商品的子项。");
  }
  if (IsChildOfOther(db, Field(parent, BarcodeColumn), Field(parent, NameColumn))) {
    return QStringLiteral("错误：已是其它商品子项的商品不能再拆分出子项。");
  }
  return {};
}

QString SaveSplit(store::Database &db, SplitRule rule, const QString &parentText,
                  const QString &childText, const QString &quantityText) {
  QString refusal = CheckSplitForm(rule, parentText, childText, quantityText);
  if (!refusal.isEmpty()) return refusal;
  const QStringList parent = GoodsTextFields(parentText);
  const SplitColumns columns = SplitColumnsFor(rule, childText, quantityText);
  // The one-level rule is checked in the transaction that writes the pair: another till
  // pairing the same goods the other way round at the same moment is then either seen here
  // or made to try again after this one.
  const QString failure = store::RunInTransaction(db, [&] {
    refusal = PairRefusal(db, rule, parentText, childText);
    if (!refusal.isEmpty()) return;
    UpdateSplitColumns(db, Field(parent, BarcodeColumn), Field(parent, NameColumn), columns);
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  return refusal;
}

SplitColumns SplitColumnsFor(SplitRule rule, const QString &childText,
                             const QString &quantityText) {
  if (rule == OwnBarcodeSplit) return {quantityText, OwnBarcodeMarker, OwnNameMarker};
  const QStringList child = GoodsTextFields(childText);
  return {quantityText, Field(child, BarcodeColumn), Field(child, NameColumn)};
}

QString WriteSplitColumns(store::Database &db, const QString &barcode, const QString &name,
                          const SplitColumns &columns) {
  return store::RunInTransaction(db, [&] { UpdateSplitColumns(db, barcode, name, columns); });
}

}  // namespace split
