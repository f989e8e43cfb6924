#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "imports/goods_rows.h"
#include "imports/stored_goods.h"
#include "masterdata/goods_catalogue.h"
#include "pricing/adjust_price.h"
#include "purchasing/purchase_columns.h"
#include "store/database.h"
#include "weighed/weighed_goods.h"

// What one row of goods does to the shop, decided against what the shop holds: the dry run
// lists it, the import writes it. Both decide through PlanRow, so the import does what the
// dry run said unless the shop changed in between.
//
// The rules: a barcode the catalogue lacks is new goods; otherwise the row changes the goods'
// texts where its cells differ (an empty cell keeps what is stored). A selling or wholesale
// price that differs is a price adjustment (调价单), so the history stays. The purchase price
// of goods in stock moves only with purchases and is left. A quantity is the opening stock of
// goods never taken into stock (no stock record, or one without a quantity): it comes in on a
// purchase document; goods already counted keep their stock, which only documents change.
namespace imports {

struct FieldChange {
  QString field;   // "售价", "商品类别" …
  QString before;  // "" for nothing stored
  QString after;
};

struct RowPlan {
  enum class Kind { Add, Change, Same, Refuse };
  Kind kind = Kind::Same;
  int rowNumber = 0;
  QString barcode;
  QString name;  // the goods' name after the import
  QList<FieldChange> changes;
  QStringList notes;  // what the row asks for that is not done, and why
  QString reason;     // Refuse: why (without "错误：")

  // The writes, in this order.
  bool addCatalogue = false;
  bool modifyCatalogue = false;
  masterdata::GoodsIdentity identity;  // the record modified
  QStringList catalogueTexts;          // the fourteen texts written
  QList<QPair<int, QString>> parameterValues;
  bool writeWeighing = false;
  std::optional<weighed::WeighedGoods> weighing;  // with writeWeighing: nothing is by the piece
  std::optional<pricing::AdjustRequest> adjustment;
  bool addStockRecord = false;
  QString purchasePrice, sellingPrice, wholesalePrice;  // of the stock record added
  purchasing::PurchaseLine purchaseLine;                // empty: nothing taken in
  QString supplier;                                     // of the purchase

  // One line for the lists: the changes (before → after) and the notes.
  QString Description() const;
};

inline const QString ImportSupplier = QStringLiteral("商品导入");

struct PlanContext {
  QString operatorName;  // written into the price adjustments
  bool libraryLoaded = false;
};

// The row's plan against stored (ReadStoredGoods of its barcode). Reads db only to check a
// scale number against the other goods.
RowPlan PlanRow(store::Database &db, const GoodsRow &row, const StoredGoods &stored,
                const PlanContext &context);

}  // namespace imports
