#include "masterdata/goods_weighing.h"

namespace masterdata {

GoodsWeighing WeighingOfGoods(store::Database &db, const QString &barcode) {
  const std::optional<weighed::WeighedGoods> goods = weighed::WeighedGoodsOf(db, barcode);
  if (!goods) return {};
  return {true, goods->unit, QString::number(goods->plu)};
}

QString CheckGoodsWeighing(store::Database &db, const GoodsIdentity *identity,
                           const QString &barcode, const GoodsWeighing &weighing) {
  if (!weighing.weighed) return {};
  const QString problem = weighed::CheckPluText(db, weighing.pluText, barcode);
  if (problem.isEmpty() || identity == nullptr) return problem;
  // The goods keeps its PLU when its barcode changes; the save checks again after the change.
  const std::optional<weighed::WeighedGoods> holder =
      weighed::WeighedGoodsByPlu(db, weighed::ReadPluText(weighing.pluText));
  if (holder && holder->barcode == identity->barcode) return {};
  return problem;
}

void WriteGoodsWeighing(store::Database &db, const GoodsIdentity *identity, const QString &barcode,
                        const GoodsWeighing &weighing) {
  auto write = [&](const QString &of, const std::optional<weighed::WeighedGoods> &goods) {
    const QString refusal = weighed::WriteWeighedGoods(db, of, goods);
    if (!refusal.isEmpty()) throw store::DbError(refusal);
  };
  // A barcode no catalogue record has any more sells nothing by weight: its scale number is
  // free again (another goods may still have the old barcode, and keeps it then).
  if (identity != nullptr && !identity->barcode.isEmpty() && identity->barcode != barcode &&
      !CatalogueHasBarcode(db, identity->barcode)) {
    write(identity->barcode, std::nullopt);
  }
  if (weighing.weighed) {
    if (const QString problem = weighed::CheckPluText(db, weighing.pluText, barcode);
        !problem.isEmpty()) {
      throw store::DbError(problem);
    }
    write(barcode,
          weighed::WeighedGoods{barcode, weighing.unit, weighed::ReadPluText(weighing.pluText)});
  } else if (identity != nullptr) {
    write(barcode, std::nullopt);
  }
}

}  // namespace masterdata
