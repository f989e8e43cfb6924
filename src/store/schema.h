#pragma once

#include <QList>
#include <QString>

#include "store/database.h"

// The tables of data1.mdb: names, columns in order and their declared type words. Every
// column is text. Year tables are named by a four-digit year followed by a suffix.
namespace store {

struct ColumnDef {
  QString name;
  QString type;  // "text(50)" or "text"
};

struct TableDef {
  QString name;  // for a year table: the suffix
  bool perYear = false;
  QList<ColumnDef> columns;
};

// The twelve tables in their order of creation (the five year tables last).
const QList<TableDef> &ShopTables();
const TableDef &TableByName(const QString &nameOrSuffix);

// Year-table suffixes.
inline const QString SalesSuffix = QStringLiteral("出库单");
inline const QString PurchasesSuffix = QStringLiteral("进货单");
inline const QString AdjustmentsSuffix = QStringLiteral("调价单");
inline const QString PurchaseLinesSuffix = QStringLiteral("进货详单");
inline const QString SaleLinesSuffix = QStringLiteral("出库详单");
// Member top-ups, point redemptions and stored-value payments: not one of the twelve tables
// of the shop's schema, so it is created only when the first such record is written.
inline const QString MemberRecordsSuffix = QStringLiteral("会员流水");
// The payments taken at the till, one record per payment way of a sale: like the member
// records, created with the first record of its year.
inline const QString PaymentsSuffix = QStringLiteral("收款");

// The CREATE TABLE statement of a table; year tables for the given year.
QString CreateTableStatement(Database::Engine engine, const TableDef &table, int year);

// Creates every missing table (the year tables of year) and the lookup indexes; existing
// tables are left as they are. Joins the caller's transaction when one is open, else runs
// in its own. Throws DbError when the file cannot be written.
void CreateTables(Database &db, int year);
// Creates the five year tables of year when missing. Called before any document is
// written, so a program left running over New Year stores the first sale of the year.
void EnsureYearTables(Database &db, int year);
// The year table of member records and its creation before a record of year is written
// (inside the caller's transaction when there is one).
const TableDef &MemberRecordsTable();
void EnsureMemberRecordsTable(Database &db, int year);
// Tables beyond the shop's twelve that every shop has from start-up: the promotions
// (活动表) and what each promotion gave in each sale (活动销售). CreateTables makes them.
inline const QString PromotionsTable = QStringLiteral("活动表");
inline const QString PromotionSalesTable = QStringLiteral("活动销售");
// Renames of promotions (原名称, 新名称, 时间), made on the first rename.
inline const QString PromotionRenamesTable = QStringLiteral("活动改名");
// Actions a shop owner may want to check later, one record each: an owner's approval at a
// cashier's till, a member PIN reset, a reprinted receipt. Written inside the transaction of
// the action they record.
inline const QString ActionRecordsTable = QStringLiteral("操作记录");
// What must be the same at every till (member rates, points per yuan ...): one record per
// item, read and written by store/shop_settings.h.
inline const QString ShopSettingsTable = QStringLiteral("店铺设置");
// Wrong member PINs in a row and the end of the stored-value lock they caused, one record per
// card: kept in the shop's database, so the lock holds at every till and after a restart.
inline const QString MemberPinLocksTable = QStringLiteral("会员密码锁定");
// Goods sold by weight: the catalogue barcode, the unit their quantity counts in ("kg", "斤",
// "g") and their scale number on the label scale (PLU, digits without leading zeros, one
// goods each). Goods without a record are sold by the piece.
inline const QString WeighedGoodsTable = QStringLiteral("计重商品");
// Every shelf label printed: the goods (条码, 商品名称), the price on it (打印价格), when
// (打印时间) and by whom (操作员); a goods' newest record is the label on its shelf.
inline const QString LabelPrintsTable = QStringLiteral("价签打印记录");
const QList<TableDef> &AddedTables();
// The year table of payments, likewise; indexed on the sale number.
const TableDef &PaymentsTable();
void EnsurePaymentsTable(Database &db, int year);
// Sales taken back: one header per return (its own number, the sale it takes back) and one
// detail per returned line, like the sale's. Created with the first return of their year.
inline const QString ReturnsSuffix = QStringLiteral("退货单");
inline const QString ReturnLinesSuffix = QStringLiteral("退货详单");
const TableDef &ReturnsTable();
const TableDef &ReturnLinesTable();
// Both return tables of year, created when missing (inside the caller's transaction when
// there is one).
void EnsureReturnTables(Database &db, int year);
// What each sale line was charged against its selling price: the member's rate, the line's
// promotion, and its share of the savings on the whole sale (满减, later round-off and sale
// discounts), one record per line in the order of the sale's lines (行号 from 1). Returns
// give back a line's charge less its share; reports and receipts split the saving by kind.
inline const QString SaleSavingsSuffix = QStringLiteral("销售优惠");
const TableDef &SaleSavingsTable();
void EnsureSaleSavingsTable(Database &db, int year);
// Money put into or taken out of a drawer by hand: the opening float (备用金) and cash paid
// out (取款), with the till and the reason.
inline const QString CashDrawerSuffix = QStringLiteral("钱箱");
inline const QString OpeningFloatKind = QStringLiteral("备用金");
inline const QString PaidOutKind = QStringLiteral("取款");
const TableDef &CashDrawerTable();
void EnsureCashDrawerTable(Database &db, int year);
// The till each document was taken at (sales, returns, member top-ups), so a shop with
// several tills counts each drawer apart.
inline const QString DocumentTillsSuffix = QStringLiteral("单据收银台");
const TableDef &DocumentTillsTable();
void EnsureDocumentTillsTable(Database &db, int year);
// The discounts given at the counter and the round-off (抹零) of each sale: one record per
// sale line a discount touches (行号 from 1, as in 销售优惠), with its kind (单品折扣,
// 整单折扣, 抹零), terms, the money it took off that line, the reason, who gave it and the
// owner who approved it. A discount on the whole sale has one record per line with the
// line's share.
inline const QString SaleDiscountsSuffix = QStringLiteral("销售折扣");
const TableDef &SaleDiscountsTable();
void EnsureSaleDiscountsTable(Database &db, int year);
// Stock-takes posted: one header per count (its number, scope, 盘盈 and 盘亏 at cost) and one
// line per goods counted (book, counted, difference and its value at the purchase price).
// Write-offs (报损): one header and one line per goods written off, at the purchase price.
// Each pair is created with the first document of its year.
inline const QString StockTakesSuffix = QStringLiteral("盘点单");
inline const QString StockTakeLinesSuffix = QStringLiteral("盘点详单");
inline const QString WriteOffsSuffix = QStringLiteral("报损单");
inline const QString WriteOffLinesSuffix = QStringLiteral("报损详单");
const TableDef &StockTakesTable();
const TableDef &StockTakeLinesTable();
const TableDef &WriteOffsTable();
const TableDef &WriteOffLinesTable();
void EnsureStockTakeTables(Database &db, int year);
void EnsureWriteOffTables(Database &db, int year);
// The count in progress, shared by every till counting part of it: its header (at most one
// record) and one record per goods in its scope, with the book taken at the start and, once
// counted, the shelf count and the book at that moment. Emptied when the count is posted or
// cancelled.
inline const QString OpenCountTable = QStringLiteral("盘点进行");
inline const QString OpenCountLinesTable = QStringLiteral("盘点进行明细");
// Goods sent back to their supplier: one header per return (its number, the purchase it
// comes from when there is one, the supplier, the money owed back and the cost it took out of
// stock) and one line per goods. Purchase orders (采购单) drafted from the purchase
// suggestions: a header per order (its state, and the purchase it was taken in by) and its
// lines. Each pair is created with the first document of its year.
inline const QString SupplierReturnsSuffix = QStringLiteral("供货商退货单");
inline const QString SupplierReturnLinesSuffix = QStringLiteral("供货商退货详单");
inline const QString PurchaseOrdersSuffix = QStringLiteral("采购单");
inline const QString PurchaseOrderLinesSuffix = QStringLiteral("采购详单");
const TableDef &SupplierReturnsTable();
const TableDef &SupplierReturnLinesTable();
const TableDef &PurchaseOrdersTable();
const TableDef &PurchaseOrderLinesTable();
void EnsureSupplierReturnTables(Database &db, int year);
void EnsurePurchaseOrderTables(Database &db, int year);
// Each goods' lower and upper stock level (条码, 商品名称, 下限, 上限; either may be empty),
// one record per goods; made at start-up like the other added tables.
inline const QString StockLevelsTable = QStringLiteral("库存上下限");
// Shifts handed over at 交班: one header per shift (its number, the till, who handed over and
// who took over, the times, the cash expected, counted and the difference) and one line per
// figure of its report (the sales, refunds and top-ups by payment way, the floats and
// paid-outs). The pair is created with the first shift of its year.
inline const QString ShiftsSuffix = QStringLiteral("交班记录");
inline const QString ShiftLinesSuffix = QStringLiteral("交班明细");
const TableDef &ShiftsTable();
const TableDef &ShiftLinesTable();
void EnsureShiftTables(Database &db, int year);
// Each till's shift in progress (收银台, 操作员, 开始时间) and the shift handed over there
// that waits for the next operator's login to name who took over (待接班单号); one record
// per till, made at start-up like the other added tables.
inline const QString OpenShiftsTable = QStringLiteral("当班");
// Sales parked at a till (挂单) until recalled (取单): one record per sale, with the till's id
// and name, when and by whom it was held, the member's card, its number of lines and total,
// its state (挂起, or 在收银 once recalled onto a grid and not yet checked out) and the lines
// themselves (内容, sales::LineStatesText inside a small JSON object); made at start-up like
// the other added tables.
inline const QString HeldSalesTable = QStringLiteral("挂单");
// The sales a till took while its server was away, one record per sale uploaded: its key
// (唯一键, unique: a sale is stored once, also when its upload is run again), the number it
// is stored under and the offline number it was sold under, the till's id, when it was sold
// and uploaded, and what the owner was told of it (备注); made at start-up like the other
// added tables.
inline const QString OfflineUploadsTable = QStringLiteral("离线销售上传");
// Empty when db is empty or holds the shop's tables; else why it is taken to belong to
// another program (it then stays untouched).
QString ForeignDatabaseProblem(Database &db);

}  // namespace store
