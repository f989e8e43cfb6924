#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/database.h"
#include "weighed/weighed_goods.h"

// What the shop holds for the barcodes of an import batch, read in a few statements rather
// than a few per row.
namespace imports {

struct StoredStock {
  QString name;
  QString unit;
  QString packingSize;
  QString purchasePrice;
  QString sellingPrice;
  QString wholesalePrice;
  QString quantity;
};

struct StoredGoods {
  QStringList catalogue;     // the first 商品基本信息 record with the barcode; empty when none
  QList<StoredStock> stock;  // the 库存表 records with the barcode, in table order
  std::optional<weighed::WeighedGoods> weighing;

  // The first stock record of the goods with this name, as prices and stock-in find it.
  const StoredStock *StockNamed(const QString &name) const;
};

// Every barcode's goods; a barcode the shop does not know maps to an empty StoredGoods.
QHash<QString, StoredGoods> ReadStoredGoods(store::Database &db, const QStringList &barcodes);

}  // namespace imports
