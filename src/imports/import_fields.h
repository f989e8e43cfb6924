#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/shop.h"

// The goods fields a column of an import file can fill, how they are guessed from the file's
// header and how this till remembers the choice for files with the same header.
namespace imports {

enum class Field {
  None,  // the column is not imported
  Barcode,
  Name,
  Category,
  Brand,
  Unit,
  PackingSize,
  PurchasePrice,
  SellingPrice,
  WholesalePrice,
  Quantity,
  Supplier,
  Plu,
  Weighed,
};

// Every field a column can take, None first, in the order the column choosers list them.
const QList<Field> &AllFields();
// "条码", "商品名称" … ; "不导入" for None.
QString FieldTitle(Field field);
// The field of a title as FieldTitle writes it; None for any other text.
Field FieldOfTitle(const QString &title);

// The field a header cell names (its title or a common other name: 商品条码, 条形码, barcode,
// 品名, 零售价, 成本价 …), compared without blanks, case, full-width forms, a unit in
// brackets or a trailing colon or star; None when it names none.
Field GuessField(const QString &header);
// One field per column, each field given to its first column only.
QList<Field> GuessMapping(const QStringList &header);
// The same mapping with each field kept only in its first column (later ones become None).
QList<Field> WithoutRepeats(const QList<Field> &mapping);

// The mapping this till chose last time for a file with exactly this header (config.ini,
// section 商品导入列), or nothing when it never saw that header.
QList<Field> RememberedMapping(const store::Shop &shop, const QStringList &header);
// False when config.ini cannot be written.
bool RememberMapping(const store::Shop &shop, const QStringList &header,
                     const QList<Field> &mapping);

}  // namespace imports
