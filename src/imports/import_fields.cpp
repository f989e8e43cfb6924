/*
 * Matches the header cells of an import file to goods fields through one table of names, and keeps
 * the user's choice in the shop's config. A guess runs each cell through ComparedForm, looks it up
 * in Names(), and then drops repeated fields. A remembered mapping is stored as the field titles
 * joined by commas, under a key hashed from the header, and is read back through FieldOfTitle. The
 * titles in the table are therefore both labels and stored data: renaming one makes mappings saved
 * with the old title read as None for that column.
 */
#include "imports/import_fields.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

#include "store/value_text.h"

namespace imports {

namespace {

const QString MappingSection = QStringLiteral("商品导入列");

struct FieldNames {
  Field field;
  QString title;
  QStringList otherNames;  // already in the compared form: no blanks, lower case
};

const QList<FieldNames> &Names() {
  // The order matters: AllFields() lists fields in it, and GuessField takes the first match. A
  // title must not hold a comma, which separates titles in the config.
  static const QList<FieldNames> names = {
      {Field::None, QStringLiteral("不导入"), {}},
      {Field::Barcode, QStringLiteral("条码"),
       {"商品条码", "条形码", "国际条码", "条码号", "barcode", "ean", "ean13", "upc"}},
      {Field::Name, QStringLiteral("商品名称"),
       {"名称", "品名", "商品名", "商品", "货品名称", "商品全称", "name", "productname"}},
      {Field::Category, QStringLiteral("商品类别"),
       {"类别", "分类", "商品分类", "品类", "类目", "category"}},
      {Field::Brand, QStringLiteral("品牌"), {"品牌商标", "商标", "brand"}},
      {Field::Unit, QStringLiteral("单位"), {"计量单位", "unit"}},
      {Field::PackingSize, QStringLiteral("规格型号"),
       {"规格", "型号", "包装规格", "size"}},
      {Field::PurchasePrice, QStringLiteral("进价"),
       {"进货价", "成本价", "采购价", "进货单价", "成本", "cost", "purchaseprice"}},
      {Field::SellingPrice, QStringLiteral("售价"),
       {"零售价", "销售价", "零售单价", "单价", "价格", "price", "retailprice", "saleprice"}},
      {Field::WholesalePrice, QStringLiteral("批发价"), {"批发单价", "wholesale", "wholesaleprice"}},
      {Field::Quantity, QStringLiteral("数量"),
       {"库存", "库存数量", "库存量", "期初库存", "现存量", "qty", "quantity", "stock"}},
      {Field::Supplier, QStringLiteral("供货商"), {"供应商", "供货单位", "supplier", "vendor"}},
      {Field::Plu, QStringLiteral("PLU"), {"plu", "plu号", "plu码", "秤号", "秤码"}},
      {Field::Weighed, QStringLiteral("计重"),
       {"称重", "计重单位", "称重单位", "计价单位", "是否称重", "是否计重", "weighed"}},
  };
  return names;
}

// The form header cells are compared in: "  零售价（元）：" and "零售价" read alike.
QString ComparedForm(const QString &header) {
  QString text = store::HalfWidth(header).toLower();
  // Blanks inside the cell go too, so "Product Name" compares as "productname".
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  static const QRegularExpression unitInBrackets(QStringLiteral("\\((元|￥|¥|rmb|yuan)\\)$"));
  text.remove(unitInBrackets);
  while (text.endsWith(u':') || text.endsWith(u'*')) text.chop(1);
  while (text.startsWith(u'*')) text.remove(0, 1);
  return text;
}

// The separator keeps cell borders in the hash: "ab","c" and "a","bc" get different keys. The raw
// cells are hashed, so a changed blank, letter case or column order counts as another header.
QString HeaderKey(const QStringList &header) {
  const QByteArray joined = header.join(QChar(0x1F)).toUtf8();
  return QStringLiteral("表头") +
         QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Sha1).toHex().left(16));
}

}  // namespace

const QList<Field> &AllFields() {
  static const QList<Field> fields = [] {
    QList<Field> all;
    for (const FieldNames &names : Names()) all.append(names.field);
    return all;
  }();
  return fields;
}

QString FieldTitle(Field field) {
  for (const FieldNames &names : Names()) {
    if (names.field == field) return names.title;
  }
  return {};
}

Field FieldOfTitle(const QString &title) {
  for (const FieldNames &names : Names()) {
    if (names.title == title) return names.field;
  }
  // An unknown title leaves its column out of the import instead of failing the whole mapping.
  return Field::None;
}

Field GuessField(const QString &header) {
  const QString compared = ComparedForm(header);
  if (compared.isEmpty()) return Field::None;
  for (const FieldNames &names : Names()) {
    if (names.field == Field::None) continue;
    // Titles are converted here because they are kept as shown: "PLU" has to become "plu" to
    // match.
    if (ComparedForm(names.title) == compared || names.otherNames.contains(compared)) {
      return names.field;
    }
  }
  return Field::None;
}

QList<Field> WithoutRepeats(const QList<Field> &mapping) {
  QList<Field> kept;
  // The list keeps its length, so positions still stand for columns: Name, Barcode, Name becomes
  // Name, Barcode, None.
  for (const Field field : mapping) kept.append(kept.contains(field) ? Field::None : field);
  return kept;
}

QList<Field> GuessMapping(const QStringList &header) {
  QList<Field> mapping;
  for (const QString &cell : header) mapping.append(GuessField(cell));
  return WithoutRepeats(mapping);
}

QList<Field> RememberedMapping(const store::Shop &shop, const QStringList &header) {
  const QString text = shop.ReadConfig(MappingSection, HeaderKey(header));
  if (text.isEmpty()) return {};
  const QStringList titles = text.split(QLatin1Char(','));
  // A saved list of another length cannot be matched to the columns, so it counts as never saved.
  if (titles.size() != header.size()) return {};
  QList<Field> mapping;
  for (const QString &title : titles) mapping.append(FieldOfTitle(title));
  return WithoutRepeats(mapping);
}

// The mapping needs one entry per header cell, or RememberedMapping will discard it.
bool RememberMapping(const store::Shop &shop, const QStringList &header,
                     const QList<Field> &mapping) {
  QStringList titles;
  for (const Field field : mapping) titles.append(FieldTitle(field));
  return shop.WriteConfig(MappingSection, HeaderKey(header), titles.join(QLatin1Char(',')));
}

}  // namespace imports
