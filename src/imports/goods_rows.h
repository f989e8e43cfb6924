#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "imports/import_cells.h"
#include "imports/import_fields.h"
#include "imports/import_sheet.h"
#include "store/barcode_library.h"

// The rows of an import file as goods, through the chosen mapping of its columns, with what
// can be told from the file alone: a missing barcode, a wrong check digit, a price that is no
// price, a barcode or PLU the file holds twice.
namespace imports {

// One row of goods. An empty text is a cell left empty (or a field without a column): the
// import keeps what is stored for it.
struct GoodsRow {
  int rowNumber = 0;  // the row's place in the file (the header is row 1)
  QString barcode;
  QString name;
  QString category;
  QString brand;
  QString unit;
  QString packingSize;
  std::optional<qint64> purchasePrice;  // thousandths of a yuan
  std::optional<qint64> sellingPrice;
  std::optional<qint64> wholesalePrice;
  QString quantityCell;  // read once the goods' weighing is known
  QString supplier;
  WeighedCell weighing;
  QString pluText;
  // The barcode library's record, looked up for goods without a name.
  std::optional<store::LibraryRecord> library;
};

// A row that is not imported, and why (without "错误：").
struct RefusedRow {
  int rowNumber = 0;
  QString barcode;
  QString name;
  QString reason;
};

struct SheetGoods {
  QList<GoodsRow> rows;        // in file order
  QList<RefusedRow> refused;   // in file order
};

inline const QString NoBarcodeColumnMessage = QStringLiteral("错误：请在列对应中指定哪一列是条码。");

// The rows through mapping (one field per column of sheet). Needs a barcode column: without
// one nothing is read and *error is NoBarcodeColumnMessage.
SheetGoods ReadGoodsRows(const ImportSheet &sheet, const QList<Field> &mapping, QString *error);

}  // namespace imports
