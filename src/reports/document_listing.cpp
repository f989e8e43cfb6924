/*
 * Turns the year tables of documents into listings: rows plus the captions, width key and column
 * roles needed to show them. DocumentTableOf describes a kind; ListDocuments builds its query from
 * that description, walks the year's table and keeps the records whose time falls in the span. The
 * name on a listing is also the key to its lines: ListDocumentLines compares it with the constants
 * below to choose the line table. Column roles are plain positions, so captions, fields,
 * numberColumns, costColumns and timeField have to change together.
 */
#include "reports/document_listing.h"

#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace reports {

namespace {

// These texts are compared as well as shown: HasDocumentLines, IsSalesListing and
// ListDocumentLines recognise a listing by the name DocumentTableOf gave it, so a changed wording
// also changes what callers have to pass.
const QString SalesName = QStringLiteral("销售单");
const QString PurchasesName = QStringLiteral("进货单");
const QString AdjustmentsName = QStringLiteral("调价单");
const QString SaleLinesName = QStringLiteral("销售详单");
const QString PurchaseLinesName = QStringLiteral("进货详单");
const QString ReturnsName = QStringLiteral("退货单");
const QString ReturnLinesName = QStringLiteral("退货详单");
const QString StockTakesName = QStringLiteral("盘点单");
const QString StockTakeLinesName = QStringLiteral("盘点详单");
const QString WriteOffsName = QStringLiteral("报损单");
const QString WriteOffLinesName = QStringLiteral("报损详单");
const QString SupplierReturnsName = QStringLiteral("供货商退货单");
const QString SupplierReturnLinesName = QStringLiteral("供货商退货详单");
const QString PurchaseOrdersName = QStringLiteral("采购单");
const QString PurchaseOrderLinesName = QStringLiteral("采购详单");

// A document table of the program's own whose listing shows every column under its name.
QStringList ColumnNames(const store::TableDef &table) {
  QStringList names;
  for (const store::ColumnDef &column : table.columns) names.append(column.name);
  return names;
}

// The captions of the price-adjustment reasons, in the order of the reason box.
const QStringList &AdjustmentReasons() {
  static const QStringList reasons = {QStringLiteral("修正录入时的错误"),
                                      QStringLiteral("程序问题"),
                                      QStringLiteral("根据市场调整价格")};
  return reasons;
}

QString SelectColumns(const QStringList &columns, const QString &table) {
  QStringList quoted;
  // Table and column names cannot be bound as parameters, so they are quoted into the statement;
  // the document number in LinesOf is a value and goes through ?1.
  for (const QString &column : columns) quoted.append(store::Quoted(column));
  return QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
         store::Quoted(table);
}

// Lines of one document: the first fields of each line record whose number field equals
// number, in table order.
store::Rows LinesOf(store::Database &db, const store::TableDef &table, const QString &numberField,
                    int shownFields, const QString &number) {
  QStringList columns;
  for (const store::ColumnDef &column : table.columns) columns.append(column.name);
  // mid() cuts by position in the table definition, so shownFields has to equal the number of
  // captions the caller sets for cells and titles to line up.
  const QString sql = SelectColumns(columns.mid(0, shownFields),
                                    store::YearTableOfNumber(number, table.name)) +
                      QStringLiteral(" WHERE ") + store::Quoted(numberField) +
                      QStringLiteral(" = ?1 ORDER BY rowid");
  return db.Query(sql, {number});
}

// Prices written through single precision by older versions show as the price they meant.
void ShowAmountsMeant(store::Rows &rows, const QList<int> &columns) {
  for (store::Row &row : rows) {
    for (const int c : columns) {
      // A row shorter than expected is left alone rather than indexed past its end.
      if (c < row.size()) row[c] = store::ShownAmountText(row[c]);
    }
  }
}

}  // namespace

QString AdjustmentReasonText(const QString &storedReason) {
  // The stored text is a zero-based position, so "2" gives the third reason; value() returns an
  // empty string for a position outside the list.
  return AdjustmentReasons().value(store::ReadInteger(storedReason));
}

DocumentTable DocumentTableOf(DocumentKind kind) {
  DocumentTable table;
  DocumentListing &listing = table.listing;
  switch (kind) {
    case DocumentKind::Sales:
      listing.name = SalesName;
      listing.widthKey = QStringLiteral("表91");
      listing.columns = DefaultWidthColumns({"单号", "品类数", "总金额", "录入时间", "操作员",
                                             "项目数", "消费者", "获得积分", "优惠项目",
                                             "优惠额度"});
      listing.numberColumns = {1, 2, 5, 7, 9};
      // Each field is shown under the caption at the same position, even where the wording
      // differs: 客户卡号 appears under 消费者, both at 6.
      table.fields = {"自动单号", "品类数", "总金额", "录入时间", "操作员", "项目数", "客户卡号",
                      "本单积分", "优惠项目", "优惠额度"};
      table.suffix = store::SalesSuffix;
      // Position 3 in fields is 录入时间; a field inserted before it means moving this index and the
      // number columns too.
      table.timeField = 3;
      break;
    case DocumentKind::Purchases:
      listing.name = PurchasesName;
      listing.widthKey = QStringLiteral("表92");
      table.fields = {"自动单号", "货单号", "供货商", "品类数", "总金额", "录入时间", "操作员"};
      // The captions are copied from the fields here, so fields has to be filled first.
      listing.columns = DefaultWidthColumns(table.fields);
      listing.numberColumns = {3, 4};
      listing.costColumns = {4};
      table.suffix = store::PurchasesSuffix;
      table.timeField = 5;
      break;
    case DocumentKind::Adjustments:
      listing.name = AdjustmentsName;
      listing.widthKey = QStringLiteral("表95");
      listing.columns = DefaultWidthColumns({"单号", "时间", "条码", "商品名称", "批发价",
                                             "零售价", "新批发价", "新零售价", "原因"});
      // Only this kind has its first column, 单号, sorted as a number.
      listing.numberColumns = {0, 4, 5, 6, 7};
      table.fields = {"单号", "时间", "条码", "商品名称", "原发价", "原售价", "新发价", "新售价",
                      "原因"};
      table.suffix = store::AdjustmentsSuffix;
      table.timeField = 1;
      break;
    case DocumentKind::Returns:
      listing.name = ReturnsName;
      listing.widthKey = QStringLiteral("表96");
      listing.columns = DefaultWidthColumns({"单号", "原单号", "数量", "退款金额", "录入时间",
                                             "操作员", "项目数", "消费者", "退还积分"});
      listing.numberColumns = {2, 3, 6, 8};
      table.fields = {"自动单号", "原单号", "品类数", "总金额", "录入时间", "操作员", "项目数",
                      "客户卡号", "退还积分"};
      table.suffix = store::ReturnsSuffix;
      table.timeField = 4;
      break;
    case DocumentKind::StockTakes:
      listing.name = StockTakesName;
      listing.widthKey = QStringLiteral("表98");
      // Fields and captions both come from the schema's column list, so the fixed positions below
      // depend on its order: a column inserted there shifts them. The same holds for the three
      // kinds that follow.
      table.fields = ColumnNames(store::StockTakesTable());
      listing.columns = DefaultWidthColumns(table.fields);
      listing.numberColumns = {4, 5, 6};
      listing.costColumns = {5, 6};
      table.suffix = store::StockTakesSuffix;
      table.timeField = 3;
      break;
    case DocumentKind::WriteOffs:
      listing.name = WriteOffsName;
      listing.widthKey = QStringLiteral("表99");
      table.fields = ColumnNames(store::WriteOffsTable());
      listing.columns = DefaultWidthColumns(table.fields);
      listing.numberColumns = {1, 2};
      listing.costColumns = {2};
      table.suffix = store::WriteOffsSuffix;
      table.timeField = 3;
      break;
    case DocumentKind::SupplierReturns:
      listing.name = SupplierReturnsName;
      listing.widthKey = QStringLiteral("表9A");
      table.fields = ColumnNames(store::SupplierReturnsTable());
      listing.columns = DefaultWidthColumns(table.fields);
      listing.numberColumns = {3, 4, 5, 6};
      listing.costColumns = {5, 6};
      table.suffix = store::SupplierReturnsSuffix;
      table.timeField = 7;
      break;
    case DocumentKind::PurchaseOrders:
      listing.name = PurchaseOrdersName;
      listing.widthKey = QStringLiteral("表9B");
      table.fields = ColumnNames(store::PurchaseOrdersTable());
      listing.columns = DefaultWidthColumns(table.fields);
      listing.numberColumns = {2, 3};
      listing.costColumns = {3};
      table.suffix = store::PurchaseOrdersSuffix;
      table.timeField = 4;
      break;
  }
  return table;
}

bool InDocumentSpan(const QString &storedTime, DocumentSpan span, const QDate &date) {
  return DayInDocumentSpan(store::ReadDate(storedTime), span, date);
}

bool DayInDocumentSpan(const QDate &day, DocumentSpan span, const QDate &date) {
  // With date 2024-03-15, a day of 2024-03-02 is inside Year and Month but not Day. An invalid
  // QDate has year 0, so it matches no valid date.
  if (day.year() != date.year()) return false;
  if (span == DocumentSpan::Year) return true;
  if (day.month() != date.month()) return false;
  return span == DocumentSpan::Month || day.day() == date.day();
}

store::Row ShownDocumentRow(DocumentKind kind, store::Row record) {
  if (kind == DocumentKind::Adjustments && !record.isEmpty()) {
    // The reason is the last of the adjustment fields, and its number is replaced in this by-value
    // copy. last() needs a non-empty record, hence the check above.
    record.last() = AdjustmentReasonText(record.last());
  }
  return record;
}

DocumentListing ListDocuments(store::Database &db, DocumentKind kind, DocumentSpan span,
                              const QDate &date) {
  const DocumentTable table = DocumentTableOf(kind);
  DocumentListing listing = table.listing;
  const QString sql = SelectColumns(table.fields, store::YearTableName(date.year(), table.suffix)) +
                      QStringLiteral(" ORDER BY rowid");
  // The span is tested here for each record rather than in the SQL, so listing a single day still
  // reads the whole year's table.
  db.Each(sql, {}, [&](const store::Row &record) {
    // The query selects the fields alone, without the rowid, so timeField indexes the record
    // directly.
    if (InDocumentSpan(record[table.timeField], span, date)) {
      listing.rows.append(ShownDocumentRow(kind, record));
    }
    return true;
  });
  return listing;
}

bool HasDocumentLines(const QString &listingName) {
  // These names have to match the branches of ListDocumentLines. 调价单 is absent from both, since
  // each of its records already carries the goods and the prices.
  return listingName == SalesName || listingName == PurchasesName || listingName == ReturnsName ||
         listingName == StockTakesName || listingName == WriteOffsName ||
         listingName == SupplierReturnsName || listingName == PurchaseOrdersName;
}

bool IsSalesListing(const QString &listingName) { return listingName == SalesName; }

DocumentListing ListDocumentLines(store::Database &db, const QString &listingName,
                                  const QString &number) {
  DocumentListing listing;
  if (listingName == SalesName) {
    listing.name = SaleLinesName;
    listing.widthKey = QStringLiteral("表93");
    listing.columns = DefaultWidthColumns({"单号", "商品类别", "品牌商标", "条码", "商品名称",
                                           "单位", "规格型号", "主要参数", "参数", "单价", "数量",
                                           "单项合计", "自拆分"});
    listing.numberColumns = {9, 10, 11};
    // 13 is the number of captions set above; a caption added there needs this count raised as
    // well.
    listing.rows = LinesOf(db, store::TableByName(store::SaleLinesSuffix), QStringLiteral("单号"), 13, number);
    // Only 单价 (9) and 单项合计 (11) are rewritten; 数量 at 10 stays as stored.
    ShowAmountsMeant(listing.rows, {9, 11});
  } else if (listingName == PurchasesName) {
    listing.name = PurchaseLinesName;
    listing.widthKey = QStringLiteral("表94");
    listing.columns = DefaultWidthColumns(
        {"自动单号", "单号", "商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
         "主要参数", "参数", "进价", "零售价", "批发价", "数量", "生产日期", "小计"});
    // The sixteen captions above plus this one, 65 wide, match the 17 fields read below.
    listing.columns.append({QStringLiteral("货源类型"), 65});
    listing.numberColumns = {10, 11, 12, 13, 15};
    listing.costColumns = {10, 15};
    // The gift mark is read with the shown fields and turned into its caption.
    listing.rows = LinesOf(db, store::TableByName(store::PurchaseLinesSuffix), QStringLiteral("自动单号"), 17, number);
    // The seventeenth field holds the mark: "1" becomes 赠品, and anything else, an empty cell
    // included, becomes 正常进货. If only 16 fields were read, this would overwrite 小计 instead.
    for (store::Row &row : listing.rows) {
      row.last() = row.last() == QStringLiteral("1") ? QStringLiteral("赠品")
                                                     : QStringLiteral("正常进货");
    }
  } else if (listingName == ReturnsName) {
    listing.name = ReturnLinesName;
    listing.widthKey = QStringLiteral("表97");
    const store::TableDef &table = store::ReturnLinesTable();
    QStringList titles;
    for (const store::ColumnDef &column : table.columns) titles.append(column.name);
    listing.columns = DefaultWidthColumns(titles);
    listing.numberColumns = {2, 11, 12, 13};
    listing.rows = LinesOf(db, table, QStringLiteral("单号"), int(titles.size()), number);
    ShowAmountsMeant(listing.rows, {11, 13});
  } else if (listingName == StockTakesName || listingName == WriteOffsName) {
    const bool count = listingName == StockTakesName;
    const store::TableDef &table = count ? store::StockTakeLinesTable() : store::WriteOffLinesTable();
    listing.name = count ? StockTakeLinesName : WriteOffLinesName;
    listing.widthKey = count ? QStringLiteral("表981") : QStringLiteral("表991");
    const QStringList titles = ColumnNames(table);
    listing.columns = DefaultWidthColumns(titles);
    // These are positions in the schema's column order. Stock takes have two more number columns
    // than write-offs, and their cost columns sit at 7 and 8 instead of 5 and 6.
    listing.numberColumns = count ? QList<int>{4, 5, 6, 7, 8} : QList<int>{4, 5, 6};
    listing.costColumns = count ? QList<int>{7, 8} : QList<int>{5, 6};
    // Read only where the year's table exists: a year without such documents lists none.
    if (db.TableExists(store::YearTableOfNumber(number, table.name))) {
      // When the table is missing, name and columns are already set, so the caller gets an empty
      // listing with titles, unlike the nameless result for an unknown listing.
      listing.rows = LinesOf(db, table, QStringLiteral("单号"), int(titles.size()), number);
    }
  } else if (listingName == SupplierReturnsName || listingName == PurchaseOrdersName) {
    const bool goodsBack = listingName == SupplierReturnsName;
    const store::TableDef &table =
        goodsBack ? store::SupplierReturnLinesTable() : store::PurchaseOrderLinesTable();
    listing.name = goodsBack ? SupplierReturnLinesName : PurchaseOrderLinesName;
    listing.widthKey = goodsBack ? QStringLiteral("表9A1") : QStringLiteral("表9B1");
    const QStringList titles = ColumnNames(table);
    listing.columns = DefaultWidthColumns(titles);
    listing.numberColumns = goodsBack ? QList<int>{8, 9, 10, 11, 12}
                                      : QList<int>{1, 8, 9, 10, 11, 12, 13};
    // Each cost position is also a number position above, but not the reverse: 9 sorts as a number
    // in both tables and is not marked as a cost.
    listing.costColumns = goodsBack ? QList<int>{8, 10, 11, 12} : QList<int>{8, 10};
    if (db.TableExists(store::YearTableOfNumber(number, table.name))) {
      listing.rows = LinesOf(db, table, QStringLiteral("单号"), int(titles.size()), number);
    }
  }
  return listing;
}

}  // namespace reports
