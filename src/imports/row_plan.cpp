/*
 * Works out what importing one row would change and collects it in a RowPlan, or turns the row
 * into a refusal with a reason. PlanRow runs the catalogue, weighing and stock steps in that order
 * on the same plan; each returns an empty text to go on or the reason to stop. The stock step
 * depends on the earlier ones: it uses the resolved name, the merged catalogue texts and whether
 * the goods are weighed after the import. The changes and notes feed Description, while the flags,
 * the adjustment and the purchase line hold what is to be stored.
 */
#include "imports/row_plan.h"

#include "masterdata/parameter_lists.h"
#include "purchasing/add_purchase_line.h"
#include "store/exact_money.h"

namespace imports {

namespace {

// The catalogue texts a row can fill (商品基本信息 positions) and their titles in the lists.
struct CatalogueText {
  // The index is the same in the stored catalogue row and in the goods form's texts.
  int position;
  const char16_t *title;
};
// Position 2, the barcode, is absent: it identifies the goods, so PlanCatalogue sets it directly
// and never lists it as a change.
constexpr CatalogueText CatalogueTexts[] = {
    {0, u"商品类别"}, {1, u"品牌"}, {3, u"商品名称"}, {4, u"单位"}, {5, u"规格型号"}, {6, u"生产厂家"}};

// Makes a full error message fit as a reason inside other text: "错误：价格无效。" becomes "价格无效".
QString Plain(QString message) {
  message.remove(QStringLiteral("错误："));
  while (message.endsWith(u'。') || message.endsWith(u'！')) message.chop(1);
  return message;
}

QString PriceText(qint64 thousandths) { return store::ThousandthsText(thousandths); }

// A stored price differs from the file's unless it is the same number of thousandths:
// "3.50" stored is the file's 3.5.
bool Differs(const QString &stored, qint64 fileThousandths) {
  // A blank stored price differs from every file price, even 0, so a first price of 0 is still
  // seen as a change.
  return stored.trimmed().isEmpty() || store::ReadThousandths(stored) != fileThousandths;
}

bool SameWeighing(const std::optional<weighed::WeighedGoods> &a,
                  const std::optional<weighed::WeighedGoods> &b) {
  if (a.has_value() != b.has_value()) return false;
  // Barcodes are not compared, as both sides belong to the same row's goods.
  return !a || (a->unit == b->unit && a->plu == b->plu);
}

QString WeighingText(const std::optional<weighed::WeighedGoods> &weighing) {
  if (!weighing) return QStringLiteral("否");
  return QStringLiteral("是（%1，PLU %2）").arg(weighed::UnitText(weighing->unit)).arg(weighing->plu);
}

// The catalogue part: the goods' name (the file's, else the stored one, else the barcode
// library's for new goods) and the texts written. Returns the refusal, or the empty text.
QString PlanCatalogue(const GoodsRow &row, const StoredGoods &stored, const PlanContext &context,
                      RowPlan &plan) {
  const bool exists = !stored.catalogue.isEmpty();
  QString name = row.name.isEmpty() ? stored.catalogue.value(3) : row.name;
  // The library is used only when neither the file nor the catalogue gives a name. Its unit,
  // packing size and maker come along only with its name: a row that has a name but no unit gets
  // no unit from it.
  const bool fromLibrary = name.isEmpty() && row.library && !row.library->name.isEmpty();
  if (fromLibrary) name = row.library->name;
  // Set before any check can fail, because a refusal copies the name from the plan.
  plan.name = name;
  if (name.isEmpty()) {
    return context.libraryLoaded ? QStringLiteral("缺少商品名称（百万条码库中也没有此条码）")
                                 : QStringLiteral("缺少商品名称（百万条码库未载入，无法按条码补全）");
  }
  // What the row writes into the catalogue, checked as the goods form checks its texts.
  QStringList written(masterdata::GoodsFormTextCount);
  written[0] = row.category;
  written[1] = row.brand;
  written[2] = row.barcode;
  written[3] = name;
  written[4] = row.unit;
  written[5] = row.packingSize;
  if (fromLibrary) {
    // The library fills the empty texts of new goods as it fills the goods form.
    if (written[4].isEmpty()) written[4] = row.library->unit;
    if (written[5].isEmpty()) written[5] = row.library->packingSize;
    written[6] = row.library->maker;
  }
  // Only the texts this row supplies are checked, along with the name in use. Other stored texts
  // are not, so an old category that breaks the rules does not block a price import.
  if (const QString problem = masterdata::CheckGoodsTexts(written); !problem.isEmpty()) {
    return Plain(problem);
  }
  // Starts from the stored texts so that positions the file cannot fill survive the write. The
  // padding gives new goods a full list too; PlanStock reads it up to position 11.
  QStringList texts = stored.catalogue.mid(0, masterdata::GoodsFormTextCount);
  while (texts.size() < masterdata::GoodsFormTextCount) texts.append(QString());
  texts[2] = row.barcode;
  for (const CatalogueText &text : CatalogueTexts) {
    const QString value = written[text.position];
    // An empty cell means "leave as it is", so an import cannot clear a stored text.
    if (value.isEmpty()) continue;
    // With 瓶 stored, a file's 箱 is listed as a change and marks the catalogue for writing, while 瓶
    // again does neither.
    if (exists && stored.catalogue.value(text.position) != value) {
      plan.changes.append({QString::fromUtf16(text.title), stored.catalogue.value(text.position), value});
      plan.modifyCatalogue = true;
    } else if (!exists) {
      plan.changes.append({QString::fromUtf16(text.title), QString(), value});
    }
    texts[text.position] = value;
  }
  plan.addCatalogue = !exists;
  plan.catalogueTexts = texts;
  if (fromLibrary) plan.notes.append(QStringLiteral("名称取自百万条码库"));
  // Taken from the stored row, not the merged texts: after a rename those would no longer describe
  // the row to be found.
  if (exists) plan.identity = masterdata::IdentityOfRow(stored.catalogue);
  // The values come from the merged texts, so when the catalogue is written, an unchanged stored
  // unit is gathered along with a new category.
  if (plan.addCatalogue || plan.modifyCatalogue) {
    for (const auto &[kind, position] :
         {QPair<int, int>{masterdata::CategoryKind, 0}, QPair<int, int>{masterdata::UnitKind, 4},
          QPair<int, int>{masterdata::SpecificationKind, 5}}) {
      if (!texts[position].isEmpty()) plan.parameterValues.append({kind, texts[position]});
    }
  }
  return {};
}

// Weighing: a 计重 cell or a scale number makes weighed goods, 否 goods by the piece, nothing
// keeps what is stored. *weighing receives the goods' weighing after the import.
QString PlanWeighing(store::Database &db, const GoodsRow &row, const StoredGoods &stored,
                     RowPlan &plan, std::optional<weighed::WeighedGoods> *weighing) {
  *weighing = stored.weighing;
  // A scale number alone is enough: PLU 12 beside an empty 计重 cell makes weighed goods. Beside 否
  // it contradicts the cell, and the row is refused below.
  const bool wantsWeighed = row.weighing.kind == WeighedCell::Weighed ||
                            (row.weighing.kind == WeighedCell::Keep && !row.pluText.isEmpty());
  if (wantsWeighed) {
    weighed::WeighedGoods goods;
    goods.barcode = row.barcode;
    // The file's unit comes first, then the stored one, then kilograms.
    goods.unit = row.weighing.unit ? *row.weighing.unit
                                   : (stored.weighing ? stored.weighing->unit : weighed::WeightUnit::Kilogram);
    // A row without a scale number keeps the stored one. If there is none either, the empty text
    // goes to CheckPluText, which decides whether that will do.
    const QString plu = row.pluText.isEmpty() && stored.weighing ? QString::number(stored.weighing->plu)
                                                                  : row.pluText;
    if (const QString problem = weighed::CheckPluText(db, plu, row.barcode); !problem.isEmpty()) {
      return Plain(problem);
    }
    goods.plu = weighed::ReadPluText(plu);
    *weighing = goods;
  } else if (row.weighing.kind == WeighedCell::ByThePiece) {
    if (!row.pluText.isEmpty()) return QStringLiteral("PLU只用于计重商品（计重一栏为“否”）");
    weighing->reset();
  }
  // Writing is planned only for a real difference. When goods turn from weighed to by the piece,
  // writeWeighing is set while plan.weighing stays empty, so the two must be read together.
  if (!SameWeighing(*weighing, stored.weighing)) {
    plan.writeWeighing = true;
    plan.weighing = *weighing;
    // New goods get an empty old value, which Description shows as a plain entry; known goods sold
    // by the piece show 否 → 是.
    plan.changes.append({QStringLiteral("计重"),
                         stored.catalogue.isEmpty() ? QString() : WeighingText(stored.weighing),
                         WeighingText(*weighing)});
  }
  return {};
}

// Prices and the opening stock, against the goods' stock record (none: nullptr).
QString PlanStock(const GoodsRow &row, const StoredStock *stock, bool weighedGoods,
                  const PlanContext &context, RowPlan &plan) {
  // The quantity is read by the weighing the goods will have after this import, not the stored
  // one.
  const QuantityCell quantity = ReadQuantityCell(row.quantityCell, weighedGoods);
  if (!quantity.problem.isEmpty()) return quantity.problem;
  const std::optional<qint64> &purchase = row.purchasePrice;
  const std::optional<qint64> &selling = row.sellingPrice;
  const std::optional<qint64> &wholesale = row.wholesalePrice;
  // From here on an empty price text means that the file gives no such price.
  QString price = purchase ? PriceText(*purchase) : QString();
  QString retail = selling ? PriceText(*selling) : QString();
  QString wholesaleText = wholesale ? PriceText(*wholesale) : QString();
  // A quantity is brought in as an opening purchase line; it is never written as a bare stock
  // figure.
  bool takesStock = !quantity.quantity.isEmpty();
  if (stock) {
    // A price counts only when the file gives it and it differs: with 3.50 stored, 3.5 does
    // nothing and 3.8 leads to an adjustment.
    const bool sellingDiffers = selling && Differs(stock->sellingPrice, *selling);
    const bool wholesaleDiffers = wholesale && Differs(stock->wholesalePrice, *wholesale);
    if (sellingDiffers || wholesaleDiffers) {
      pricing::AdjustRequest request;
      request.barcode = row.barcode;
      request.name = plan.name;
      request.oldWholesalePrice = stock->wholesalePrice;
      request.oldSellingPrice = stock->sellingPrice;
      // The price that stays is passed as an empty text, with the old one still beside it.
      request.newWholesalePrice = wholesaleDiffers ? wholesaleText : QString();
      request.newSellingPrice = sellingDiffers ? retail : QString();
      request.reason = pricing::MarketPriceReason;
      request.operatorName = context.operatorName;
      if (const QString problem = pricing::CheckAdjustRequest(request); !problem.isEmpty()) {
        return Plain(problem);
      }
      if (sellingDiffers) {
        plan.changes.append({QStringLiteral("售价"), store::ShownAmountText(stock->sellingPrice), retail});
      }
      if (wholesaleDiffers) {
        plan.changes.append(
            {QStringLiteral("批发价"), store::ShownAmountText(stock->wholesalePrice), wholesaleText});
      }
      // Stored only once the request has passed its check and its changes are listed.
      plan.adjustment = request;
    }
    // Goods already counted keep their stock: only documents change it.
    if (takesStock && !stock->quantity.trimmed().isEmpty()) {
      takesStock = false;
      // Compared as numbers, so a stored "10" and a file's "10.000" raise no note.
      if (store::ReadThousandths(stock->quantity) != store::ReadThousandths(quantity.quantity)) {
        plan.notes.append(QStringLiteral("已有库存%1，数量%2未计入，库存只随单据变化")
                              .arg(stock->quantity, quantity.quantity));
      }
    }
    // Without an opening purchase the purchase price is not written for goods that have a stock
    // record. The note tells the user so, unless the file's price equals the stored one.
    if (!takesStock && purchase) {
      if (stock->purchasePrice.trimmed().isEmpty()) {
        plan.notes.append(QStringLiteral("进价%1未导入，进价随进货单记入").arg(price));
      } else if (Differs(stock->purchasePrice, *purchase)) {
        plan.notes.append(QStringLiteral("进价%1未改，现为%2，进价随进货单变化")
                              .arg(price, store::ShownAmountText(stock->purchasePrice)));
      }
    }
    // Gaps are filled from the stock record for the purchase line below: goods with stored prices
    // but no stock yet can then be given just a quantity. This must follow the comparisons and
    // notes above, which concern the file's own prices.
    if (!purchase) price = stock->purchasePrice;
    if (!selling) retail = stock->sellingPrice;
    if (!wholesale) wholesaleText = stock->wholesalePrice;
  } else if (!takesStock) {
    // A stock record without a quantity is created only when there is a selling price. Purchase
    // and wholesale prices alone just leave a note.
    if (selling) {
      plan.addStockRecord = true;
      plan.purchasePrice = price;
      plan.sellingPrice = retail;
      plan.wholesalePrice = wholesaleText;
      plan.changes.append({QStringLiteral("售价"), QString(), retail});
      if (wholesale) plan.changes.append({QStringLiteral("批发价"), QString(), wholesaleText});
      if (purchase) plan.changes.append({QStringLiteral("进价"), QString(), price});
    } else if (purchase || wholesale) {
      plan.notes.append(QStringLiteral("没有售价，进价和批发价未导入，商品可在补充定价页定价"));
    }
  }
  if (!takesStock) return {};

  purchasing::PurchaseLineTexts line{row.barcode, plan.name, price, retail, wholesaleText,
                                     quantity.quantity, weighedGoods};
  const purchasing::LineCheck check = purchasing::CheckPurchaseLine(line);
  // This case gets its own message because the prices are needed only on account of the quantity;
  // the same row without one could pass.
  if (check.outcome == purchasing::LineCheck::Incomplete) {
    return QStringLiteral("有数量时须有进价和售价（数量作为期初进货入库）");
  }
  if (check.outcome == purchasing::LineCheck::Rejected) return Plain(check.message);
  // These are the merged texts, so the line carries the category, brand, unit and packing size as
  // they will stand after the import.
  const QStringList &texts = plan.catalogueTexts;
  plan.purchaseLine = purchasing::NewPurchaseLine(line);
  plan.purchaseLine[purchasing::CategoryColumn] = texts[0];
  plan.purchaseLine[purchasing::BrandColumn] = texts[1];
  plan.purchaseLine[purchasing::UnitColumn] = texts[4];
  plan.purchaseLine[purchasing::SpecColumn] = texts[5];
  plan.purchaseLine[purchasing::MainParameterColumn] = texts[10];
  plan.purchaseLine[purchasing::ParameterColumn] = texts[11];
  // The supplier matters only for the opening purchase; a row that takes no stock returned earlier
  // and its supplier cell has no effect.
  plan.supplier = row.supplier.isEmpty() ? ImportSupplier : row.supplier;
  // With a stock record, differing selling and wholesale prices were already listed with the
  // adjustment, and repeating them here would show them twice.
  if (!stock) {
    plan.changes.append({QStringLiteral("售价"), QString(), retail});
    if (!wholesaleText.isEmpty()) plan.changes.append({QStringLiteral("批发价"), QString(), wholesaleText});
  }
  // A purchase price taken over from the stock record equals itself and is not listed. The null
  // test comes first because the other two read the record.
  if (!stock || stock->purchasePrice.trimmed().isEmpty() ||
      Differs(stock->purchasePrice, store::ReadThousandths(price))) {
    plan.changes.append(
        {QStringLiteral("进价"), stock ? store::ShownAmountText(stock->purchasePrice) : QString(), price});
  }
  plan.changes.append({QStringLiteral("数量"), QString(),
                       QStringLiteral("%1（期初进货，供货商%2）").arg(quantity.quantity, plan.supplier)});
  return {};
}

}  // namespace

QString RowPlan::Description() const {
  if (kind == Kind::Refuse) return reason;
  QStringList parts;
  for (const FieldChange &change : changes) {
    // New goods read "售价 3.5", known goods without an old value "售价 （无）→ 3.5", and a replaced
    // value "售价 3 → 3.5". The kind must therefore be set before the text is built.
    if (change.before.isEmpty()) {
      parts.append(kind == Kind::Add ? QStringLiteral("%1 %2").arg(change.field, change.after)
                                     : QStringLiteral("%1 （无）→ %2").arg(change.field, change.after));
    } else {
      parts.append(QStringLiteral("%1 %2 → %3").arg(change.field, change.before, change.after));
    }
  }
  QString text = parts.join(QStringLiteral("；"));
  for (const QString &note : notes) text += QStringLiteral("（%1）").arg(note);
  return text;
}

RowPlan PlanRow(store::Database &db, const GoodsRow &row, const StoredGoods &stored,
                const PlanContext &context) {
  RowPlan plan;
  plan.rowNumber = row.rowNumber;
  plan.barcode = row.barcode;
  plan.name = row.name;
  // Builds a fresh plan, so changes or an adjustment gathered before the failure do not stay in a
  // refused row. The name is read at the time of the call and so can be the one PlanCatalogue
  // resolved.
  const auto refused = [&plan](const QString &reason) {
    RowPlan refusal;
    refusal.kind = RowPlan::Kind::Refuse;
    refusal.rowNumber = plan.rowNumber;
    refusal.barcode = plan.barcode;
    refusal.name = plan.name;
    refusal.reason = reason;
    return refusal;
  };
  const bool exists = !stored.catalogue.isEmpty();
  const QString storedName = stored.catalogue.value(3);
  if (const QString reason = PlanCatalogue(row, stored, context, plan); !reason.isEmpty()) {
    return refused(reason);
  }
  // The goods' stock record: the first with the barcode and the name it has now.
  const StoredStock *stock = stored.StockNamed(exists ? storedName : plan.name);
  // Only a rename is stopped here; a new unit or packing size under the same name passes. The
  // record is compared with the stored catalogue values, not the file's new ones.
  if (exists && plan.name != storedName && stock &&
      (stock->unit != stored.catalogue.value(4) || stock->packingSize != stored.catalogue.value(5))) {
    // The goods form renames the stock record that matches the catalogue's unit and packing
    // size; this one would keep the old name and lose its prices and stock to the new one.
    return refused(QStringLiteral("库存记录的单位或规格型号与商品资料不一致，无法改名，请先在商品页核对"));
  }
  // Holds the weighing as it will be after the import; PlanStock needs only whether there is one.
  std::optional<weighed::WeighedGoods> weighing;
  if (const QString reason = PlanWeighing(db, row, stored, plan, &weighing); !reason.isEmpty()) {
    return refused(reason);
  }
  if (const QString reason = PlanStock(row, stock, weighing.has_value(), context, plan);
      !reason.isEmpty()) {
    return refused(reason);
  }
  // Decided last, once all parts are planned. Notes alone do not make a change: a row that only
  // repeats stored values and gives a quantity for goods already counted stays Same, with its
  // note.
  if (!exists) {
    plan.kind = RowPlan::Kind::Add;
  } else if (plan.modifyCatalogue || plan.writeWeighing || plan.adjustment || plan.addStockRecord ||
             !plan.purchaseLine.isEmpty()) {
    plan.kind = RowPlan::Kind::Change;
  } else {
    plan.kind = RowPlan::Kind::Same;
  }
  return plan;
}

}  // namespace imports
