#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The three filters of the goods-split list. Each keeps some of the given catalogue rows,
// in their order.
namespace split {

using CatalogueRows = QList<QStringList>;

// 只保留父项: packaged goods (a "*" in 规格型号, as in 24*500ml), the candidates for a parent.
CatalogueRows KeepParentCandidates(const CatalogueRows &rows);
// 只保留: rows whose 商品类别 contains the text (case-sensitive); an empty text keeps every row
// with a category.
CatalogueRows KeepCategory(const CatalogueRows &rows, const QString &text);
// 不显示已经配对的项目: drops each child row and the first row that records it as its child.
// Own-barcode parents never pair.
CatalogueRows DropPairs(const CatalogueRows &rows);

}  // namespace split
