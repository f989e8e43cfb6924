#pragma once

#include <QString>
#include <QStringList>

#include "store/database.h"

// Pairs of parent and child goods, kept in the three split columns of the parent's
// 商品基本信息 records. A pair is identified by the parent's barcode and name; the counter
// finds the child by its barcode alone and opens one level only.
namespace split {

// Column positions of a catalogue row (商品基本信息 in table order).
enum CatalogueColumn {
  CategoryColumn = 0,  // 商品类别
  BrandColumn = 1,     // 品牌商标
  BarcodeColumn = 2,   // 商品条码
  NameColumn = 3,      // 商品名称
  UnitColumn = 4,      // 单位
  SpecColumn = 5,      // 规格型号
  SplitQuantityColumn = 14,  // 拆分数量
  ChildBarcodeColumn = 15,   // 条码
  ChildNameColumn = 16,      // 拆分名称
};

// The two entries of splitRuleBox, by index.
enum SplitRule { NewBarcodeSplit = 0, OwnBarcodeSplit = 1 };

// Written into 条码 and 拆分名称 of goods sold by the piece under their own barcode.
inline const QString OwnBarcodeMarker = QStringLiteral("自条码");
inline const QString OwnNameMarker = QStringLiteral("自名称");

// 拆分数量, 条码, 拆分名称 of a parent; all empty for goods without a split.
struct SplitColumns {
  QString quantity;
  QString childBarcode;
  QString childName;
  bool operator==(const SplitColumns &) const = default;
};

// The six lines shown for a goods item in parentGoodsLabel / childGoodsLabel: the first six cells
// of a catalogue row, each followed by "\r\n".
QString GoodsText(const QStringList &row);
// The goods text taken apart again; [2] is the barcode, [3] the name.
QStringList GoodsTextFields(const QString &text);

// The checks of "确  定" that need only the form, in order: the status-bar error, or the
// empty text.
QString CheckSplitForm(SplitRule rule, const QString &parentText, const QString &childText,
                       const QString &quantityText);
// The checks of "确  定" against the catalogue (one level of splitting only), as the database
// holds it now: the status-bar error, or the empty text.
QString PairRefusal(store::Database &db, SplitRule rule, const QString &parentText,
                    const QString &childText);
// "确  定" whole: the form's checks, then, in one transaction, the catalogue's checks and the
// write of the parent's split columns (SplitColumnsFor). parentText/childText are the texts
// of parentGoodsLabel and childGoodsLabel. Returns the status-bar error ("错误：…"), or the
// empty text when the pair was written.
QString SaveSplit(store::Database &db, SplitRule rule, const QString &parentText,
                  const QString &childText, const QString &quantityText);

// What "确  定" writes for the parent: the quantity as typed, and the child or the markers.
SplitColumns SplitColumnsFor(SplitRule rule, const QString &childText,
                             const QString &quantityText);

// Writes columns into every catalogue record with this barcode and name, in one
// transaction. Returns the empty text, or the reason nothing was written.
QString WriteSplitColumns(store::Database &db, const QString &barcode, const QString &name,
                          const SplitColumns &columns);

}  // namespace split
