/*
 * Narrows catalogue rows for the goods-split list without touching the database. Two filters judge
 * each row alone through KeepRows; DropPairs has to see the whole list first, because a pair is
 * two rows that refer to each other by barcode.
 */
#include "split/split_filters.h"

#include <QHash>
#include <QList>

#include "split/goods_split.h"
#include "store/value_text.h"

namespace split {

namespace {

template <class Keep>
CatalogueRows KeepRows(const CatalogueRows &rows, Keep keep) {
  CatalogueRows kept;
  for (const QStringList &row : rows) {
    if (keep(row)) kept.append(row);
  }
  return kept;
}

}  // namespace

CatalogueRows KeepParentCandidates(const CatalogueRows &rows) {
  return KeepRows(rows, [](const QStringList &row) {
    return store::Find(row.value(SpecColumn), QStringLiteral("*")) >= 0;
  });
}

CatalogueRows KeepCategory(const CatalogueRows &rows, const QString &text) {
  return KeepRows(rows, [&text](const QStringList &row) {
    const QString category = row.value(CategoryColumn);
    // The emptiness test drops rows without a category even when the search text is empty too.
    return !category.isEmpty() && store::Find(category, text) >= 0;
  });
}

CatalogueRows DropPairs(const CatalogueRows &rows) {
  // The first row recording each child barcode is that child's parent.
  // Walking from the end lets the earliest row win.
  QHash<QString, int> parentOf;
  for (int r = int(rows.size()) - 1; r >= 0; --r) {
    const QString child = rows[r].value(ChildBarcodeColumn);
    // The marker stands for the goods itself, not for a child's barcode, so it must not enter the
    // map.
    if (child.isEmpty() || child == OwnBarcodeMarker) continue;
    parentOf.insert(child, r);
  }
  QList<bool> paired(rows.size(), false);
  for (int a = 0; a < rows.size(); ++a) {
    const QString barcode = rows[a].value(BarcodeColumn);
    if (barcode.isEmpty()) continue;
    const auto parent = parentOf.constFind(barcode);
    if (parent == parentOf.constEnd()) continue;
    // Marks are collected first and rows dropped afterwards, so a row can take part in several
    // pairs. If rows 2 and 5 both record the child in row 7, the map holds 2: rows 7 and 2 go, row
    // 5 stays. A parent whose child is not among the given rows stays as well.
    paired[a] = true;
    paired[*parent] = true;
  }
  CatalogueRows kept;
  for (int r = 0; r < rows.size(); ++r) {
    if (!paired[r]) kept.append(rows[r]);
  }
  return kept;
}

}  // namespace split
