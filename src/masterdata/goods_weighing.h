#pragma once

#include <QString>

#include "masterdata/goods_catalogue.h"
#include "store/database.h"
#include "weighed/weighed_goods.h"

// The goods form's say on selling by weight: ticked 计重 with a unit and a PLU, or not. It is
// kept for the form's barcode in 计重商品, saved with the catalogue record.
namespace masterdata {

struct GoodsWeighing {
  bool weighed = false;
  weighed::WeightUnit unit = weighed::WeightUnit::Kilogram;
  QString pluText;  // as typed
};

// The form's fields for the goods with this barcode: its record, or not ticked.
GoodsWeighing WeighingOfGoods(store::Database &db, const QString &barcode);

// Checked before anything is asked or written: the empty text, or "错误：…" about the PLU.
// A PLU still held by the goods' own barcode before a change (identity) is its own.
QString CheckGoodsWeighing(store::Database &db, const GoodsIdentity *identity,
                           const QString &barcode, const GoodsWeighing &weighing);

// Writes the form's weighing for barcode inside the caller's transaction, after the catalogue
// record: a goods whose barcode was changed (identity) takes its record along, and one saved
// unticked in modify mode is sold by the piece again (a goods added unticked leaves alone what
// another goods of that barcode holds). Throws store::DbError ("错误：…") when the PLU may not
// be given, so the whole save is rolled back.
void WriteGoodsWeighing(store::Database &db, const GoodsIdentity *identity, const QString &barcode,
                        const GoodsWeighing &weighing);

}  // namespace masterdata
