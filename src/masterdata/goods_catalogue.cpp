/*
 * Writes the goods form's texts to the catalogue and keeps the matching stock record in step.
 * Records are found by the identity they had before the edit, never by the new texts, so barcode
 * and name can themselves be changed. SaveGoodsRecords is the entry for a whole save: it wraps
 * adding or modifying, the weighing data and the value lists in one transaction, so a failure in a
 * later step also undoes the earlier ones.
 */
#include "masterdata/goods_catalogue.h"

#include "masterdata/goods_weighing.h"
#include "masterdata/parameter_lists.h"
#include "masterdata/table_columns.h"
#include "summaries/goods_cost.h"

namespace masterdata {

namespace {

const QString CatalogueTable = QStringLiteral("商品基本信息");
const QString StockTable = QStringLiteral("库存表");

// "Set these columns to ?1, ?2, ..." in the order given.
QString Assignments(const QStringList &columns) {
  QStringList parts;
  for (int i = 0; i < columns.size(); ++i) {
    // The numbering starts at ?1, so the column values must be bound first and the identity after
    // them: 14 columns take ?1 to ?14 and the identity ?15 to ?18.
    parts.append(store::Quoted(columns[i]) + QStringLiteral(" = ?") + QString::number(i + 1));
  }
  return parts.join(QLatin1Char(','));
}

// The rowid of the first record of table whose four identity columns hold the identity; a
// missing cell reads as the empty text, as in the lists. Parameters from ?first on. A
// barcode that is not empty is compared plainly, so the barcode index finds the record.
QString FirstIdentityMatch(const QString &table, const QStringList &identityColumns,
                           int first, const GoodsIdentity &identity) {
  QStringList conditions;
  for (int i = 0; i < identityColumns.size(); ++i) {
    // Position 0 must be the barcode column, whatever its name in the table. An empty barcode goes
    // through COALESCE so that it also matches a NULL cell.
    const bool plain = i == 0 && !identity.barcode.isEmpty();
    conditions.append((plain ? QStringLiteral("%1 = ?%2") : QStringLiteral("COALESCE(%1,'') = ?%2"))
                          .arg(store::Quoted(identityColumns[i]), QString::number(first + i)));
  }
  // With no match the subquery yields NULL; "rowid = NULL" holds for no row, so the UPDATE around
  // it changes nothing. Of several records with one identity only the oldest rowid is taken.
  return QStringLiteral("(SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1)")
      .arg(store::Quoted(table), conditions.join(QStringLiteral(" AND ")));
}

// The order must be that of the identityColumns lists given to FirstIdentityMatch, since the
// values are bound by position.
QVariantList IdentityValues(const GoodsIdentity &identity) {
  return {identity.barcode, identity.name, identity.unit, identity.packingSize};
}

}  // namespace

// Counted from 0, so 2 to 5 are the third to sixth columns. A row that is too short gives empty
// texts.
GoodsIdentity IdentityOfRow(const QStringList &catalogueRow) {
  return {catalogueRow.value(2), catalogueRow.value(3), catalogueRow.value(4),
          catalogueRow.value(5)};
}

QString CheckGoodsTexts(const QStringList &texts) {
  // Index 2 is the barcode and 3 the name. This test runs first, so a form with an empty name and
  // a space elsewhere reports the missing content.
  if (texts.value(2).isEmpty() || texts.value(3).isEmpty()) {
    return QStringLiteral("错误：缺少重要内容。");
  }
  for (int k = 0; k < GoodsFormTextCount; ++k) {
    if (texts.value(k).contains(QLatin1Char(' '))) {
      return QStringLiteral("错误：条目中不允许存在空格。");
    }
  }
  return {};
}

bool CatalogueHasBarcode(store::Database &db, const QString &barcode) {
  // Selecting the constant 1 makes a hit give a text that is not empty, whatever the record holds.
  return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1")
                        .arg(store::Quoted(CatalogueTable), store::Quoted(QStringLiteral("商品条码"))),
                    {barcode})
              .isEmpty();
}

void AddGoods(store::Database &db, const QStringList &texts) {
  const QStringList columns = ColumnNames(CatalogueTable);
  QStringList placeholders;
  QVariantList values;
  for (int k = 0; k < columns.size(); ++k) {
    placeholders.append(QStringLiteral("?") + QString::number(k + 1));
    // Every table column gets a value, so placeholders and values stay equal in number. Columns
    // past the fourteenth get QString(""), which is empty but not null.
    values.append(k < GoodsFormTextCount ? texts.value(k) : QString(""));
  }
  db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(store::Quoted(CatalogueTable), QuotedColumnList(columns),
                   placeholders.join(QLatin1Char(','))),
          values);
}

void ModifyGoods(store::Database &db, const GoodsIdentity &identity, const QStringList &texts) {
  // The form's texts belong to the first fourteen columns; cutting the list here keeps the goods
  // split columns out of the UPDATE.
  const QStringList catalogueColumns = ColumnNames(CatalogueTable).mid(0, GoodsFormTextCount);
  QVariantList values;
  for (int k = 0; k < GoodsFormTextCount; ++k) values.append(texts.value(k));
  values += IdentityValues(identity);
  db.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3")
              .arg(store::Quoted(CatalogueTable), Assignments(catalogueColumns),
                   FirstIdentityMatch(CatalogueTable,
                                      {QStringLiteral("商品条码"), QStringLiteral("商品名称"),
                                       QStringLiteral("单位"), QStringLiteral("规格型号")},
                                      GoodsFormTextCount + 1, identity)),
          values);

  // Stock column ← form text (1-based): the descriptive columns the stock record repeats.
  const QList<QPair<QString, int>> stockTexts = {
      {QStringLiteral("商品类别"), 1}, {QStringLiteral("品牌商标"), 2},
      {QStringLiteral("条码"), 3},     {QStringLiteral("商品名称"), 4},
      {QStringLiteral("单位"), 5},     {QStringLiteral("规格型号"), 6},
      {QStringLiteral("主要参数"), 11}, {QStringLiteral("参数"), 12}};
  // Columns and values are filled in the same loop so that their positions agree. Eight columns
  // here put the identity at ?9 to ?12.
  QStringList stockColumns;
  QVariantList stockValues;
  for (const auto &[column, k] : stockTexts) {
    stockColumns.append(column);
    stockValues.append(texts.value(k - 1));
  }
  stockValues += IdentityValues(identity);
  db.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3")
              .arg(store::Quoted(StockTable), Assignments(stockColumns),
                   FirstIdentityMatch(StockTable,
                                      {QStringLiteral("条码"), QStringLiteral("商品名称"),
                                       QStringLiteral("单位"), QStringLiteral("规格型号")},
                                      int(stockColumns.size()) + 1, identity)),
          stockValues);
  // A stock record renamed or given another barcode moves its price from one goods' past
  // sales in the profit series to the other's.
  summaries::SyncGoodsCost(db, {identity.barcode, identity.name});
  // If barcode and name did not change, this names the same goods as the call before it.
  summaries::SyncGoodsCost(db, {texts.value(2), texts.value(3)});
}

QString SaveGoodsRecords(store::Database &db, const GoodsIdentity *identity,
                         const QStringList &texts,
                         const QList<QPair<int, QString>> &parameterValues,
                         const GoodsWeighing *weighing) {
  return store::RunInTransaction(db, [&] {
    if (identity == nullptr) {
      AddGoods(db, texts);
    } else {
      ModifyGoods(db, *identity, texts);
    }
    // The identity is still the one from before the save, while texts.value(2) is the barcode as
    // just saved; the two differ when the barcode was edited.
    if (weighing != nullptr) WriteGoodsWeighing(db, identity, texts.value(2), *weighing);
    for (const auto &[kind, text] : parameterValues) AddParameterValue(db, kind, text);
  });
}

}  // namespace masterdata
