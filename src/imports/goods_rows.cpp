/*
 * Turns the text cells of an import sheet into goods rows, parting those that can go on from those
 * refused with a reason. Each row is filled through the column mapping, then judged on its own,
 * and last compared with the rows before it through two tables of barcodes and PLU numbers already
 * seen. A row gets a single reason, the first one found, so the order of the checks decides what
 * the owner reads. Stored goods are not consulted here.
 */
#include "imports/goods_rows.h"

#include <QHash>

#include "store/gs1_check_digit.h"
#include "weighed/weighed_goods.h"

namespace imports {

namespace {

// Eight or thirteen digits: an EAN-8 or EAN-13, which ends in its check digit.
bool HasEanForm(const QString &barcode) {
  // Codes of another length or with letters, such as a shop's own short numbers, are not held to a
  // check digit.
  if (barcode.size() != 8 && barcode.size() != 13) return false;
  for (const QChar c : barcode) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// The first problem of the row that the file alone shows, or the empty text.
QString RowProblem(const QList<Field> &mapping, const QStringList &cells, GoodsRow &row) {
  // The mapping has one entry per column, so a field's index there is its column in cells; a row
  // shorter than the header yields an empty cell.
  const auto price = [&](Field field, std::optional<qint64> &into, bool zeroAllowed) {
    const qsizetype column = mapping.indexOf(field);
    if (column < 0) return QString();
    const PriceCell cell = ReadPriceCell(cells.value(column), FieldTitle(field), zeroAllowed);
    into = cell.thousandths;
    return cell.problem;
  };
  if (row.barcode.isEmpty()) return QStringLiteral("缺少条码");
  if (HasEanForm(row.barcode) && !store::Gs1CheckDigitHolds(row.barcode)) {
    return QStringLiteral("条码%1的校验位不正确（%2位商品条码的最后一位不符）")
        .arg(row.barcode)
        .arg(row.barcode.size());
  }
  // The braced list is built before the loop starts, so all three prices are read into row even
  // when the first has a problem.
  for (const QString &problem :
       {price(Field::PurchasePrice, row.purchasePrice, true),
        price(Field::SellingPrice, row.sellingPrice, false),
        price(Field::WholesalePrice, row.wholesalePrice, false)}) {
    if (!problem.isEmpty()) return problem;
  }
  if (!row.weighing.problem.isEmpty()) return row.weighing.problem;
  return {};
}

}  // namespace

SheetGoods ReadGoodsRows(const ImportSheet &sheet, const QList<Field> &mapping, QString *error) {
  SheetGoods goods;
  if (!mapping.contains(Field::Barcode)) {
    if (error) *error = NoBarcodeColumnMessage;
    return goods;
  }
  const auto text = [&](const QStringList &cells, Field field) {
    const qsizetype column = mapping.indexOf(field);
    return column < 0 ? QString() : cells.value(column);
  };
  // Both tables give the row number where a value first stood.
  QHash<QString, int> barcodeRows;
  QHash<int, int> pluRows;
  for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
    const QStringList &cells = sheet.rows[r];
    GoodsRow row;
    row.rowNumber = sheet.rowNumbers.value(r);
    row.barcode = text(cells, Field::Barcode);
    row.name = text(cells, Field::Name);
    row.category = text(cells, Field::Category);
    row.brand = text(cells, Field::Brand);
    row.unit = text(cells, Field::Unit);
    row.packingSize = text(cells, Field::PackingSize);
    row.quantityCell = text(cells, Field::Quantity);
    row.supplier = text(cells, Field::Supplier);
    row.weighing = ReadWeighedCell(text(cells, Field::Weighed));
    row.pluText = text(cells, Field::Plu);
    QString problem = RowProblem(mapping, cells, row);
    // A barcode or scale number the file gives twice: the later row is not taken, whatever
    // the earlier one's fate, so the owner sees both.
    if (problem.isEmpty() && !row.barcode.isEmpty()) {
      if (const auto earlier = barcodeRows.constFind(row.barcode); earlier != barcodeRows.cend()) {
        problem = QStringLiteral("条码与第%1行重复").arg(*earlier);
      }
    }
    // Compared as a number, not as text; a PLU that gives no positive number passes here with its
    // text kept.
    const int plu = weighed::ReadPluText(row.pluText);
    const bool pluIsNumber = plu > 0;
    if (problem.isEmpty() && pluIsNumber) {
      if (const auto earlier = pluRows.constFind(plu); earlier != pluRows.cend()) {
        problem = QStringLiteral("PLU与第%1行重复").arg(*earlier);
      }
    }
    // Only the first row is recorded, refused or not: with one barcode in rows 2, 5 and 9, both 5
    // and 9 name row 2.
    if (!row.barcode.isEmpty() && !barcodeRows.contains(row.barcode)) {
      barcodeRows.insert(row.barcode, row.rowNumber);
    }
    if (pluIsNumber && !pluRows.contains(plu)) pluRows.insert(plu, row.rowNumber);
    if (!problem.isEmpty()) {
      goods.refused.append({row.rowNumber, row.barcode, row.name, problem});
      continue;
    }
    goods.rows.append(std::move(row));
  }
  return goods;
}

}  // namespace imports
