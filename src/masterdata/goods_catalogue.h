#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The goods catalogue 商品基本信息 as the goods-information form writes it: fourteen texts,
// text k into the k-th column; the last three columns belong to goods split.
namespace masterdata {

inline constexpr int GoodsFormTextCount = 14;

// How the form finds the records it modifies: barcode, name, unit and packing size as
// they were when the row was taken (catalogue list columns 3 to 6).
struct GoodsIdentity {
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  bool operator==(const GoodsIdentity &) const = default;
};

GoodsIdentity IdentityOfRow(const QStringList &catalogueRow);

// The checks of the form before anything is written, in their order; the empty text when
// the fourteen texts may be saved.
QString CheckGoodsTexts(const QStringList &texts);

// Whether some catalogue record has exactly this barcode.
bool CatalogueHasBarcode(store::Database &db, const QString &barcode);

// Appends a catalogue record with the fourteen texts (split columns empty). Throws
// store::DbError.
void AddGoods(store::Database &db, const QStringList &texts);

// Rewrites the first catalogue record with the identity (all fourteen texts) and the first
// stock record with it (category, brand, barcode, name, unit, packing size, main parameter
// and parameter; prices and quantity stay). No match: that table is left alone. Both or
// neither: call it inside a transaction. Throws store::DbError.
void ModifyGoods(store::Database &db, const GoodsIdentity &identity, const QStringList &texts);

struct GoodsWeighing;

// One save of the goods form in one transaction: the goods added (identity null) or
// modified, the parameter values (kind, text) of its combo boxes and, when given, whether it
// is sold by weight (goods_weighing.h). The empty text on success, else the reason; nothing
// is written then.
QString SaveGoodsRecords(store::Database &db, const GoodsIdentity *identity,
                         const QStringList &texts,
                         const QList<QPair<int, QString>> &parameterValues,
                         const GoodsWeighing *weighing = nullptr);

}  // namespace masterdata
