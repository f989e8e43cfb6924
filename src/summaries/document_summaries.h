#pragma once

#include <QHash>
#include <QSet>
#include <QList>
#include <QStringList>

#include "store/database.h"
#include "summaries/goods_cost.h"
#include "summaries/summary_rows.h"

// How sales and purchases go into the summaries. One routine per kind of document applies
// it with a sign: +1 when it is stored, -1 to take it back out (goods returned).
namespace summaries {

// A sale as the summaries read it: its header's 自动单号, 总金额, 录入时间 and 优惠额度, and
// its lines, each with its rowid and the first twelve columns of a sale line in table order
// (单号, 商品类别, 品牌商标, 条码, 商品名称, 单位, 规格型号, 主要参数, 参数, 单价, 数量,
// 单项合计).
struct SaleDocument {
  bool hasHeader = true;
  qint64 headerRowid = 0;
  QString number;
  QString amount;
  QString time;
  QString saving;
  struct Line {
    qint64 rowid = 0;
    store::Row cells;
  };
  QList<Line> lines;
};

// A purchase: its header's rowid, 自动单号, 供货商, 总金额 and 录入时间, and its lines'
// rowid, 自动单号, 商品类别 and 小计.
struct PurchaseDocument {
  bool hasHeader = true;
  qint64 headerRowid = 0;
  QString number;
  QString supplier;
  QString amount;
  QString time;
  struct Line {
    qint64 rowid = 0;
    QString number;
    QString category;
    QString subtotal;
  };
  QList<Line> lines;
};

// Applies a sale kept in year's tables to the summary rows of till (the till storing it,
// store::Shop::tillId), inside the caller's transaction.
void ApplySale(store::Database &db, int year, const SaleDocument &sale, int sign, int till);
void ApplyPurchase(store::Database &db, int year, const PurchaseDocument &purchase, int sign,
                   int till);

// The stored sale or purchase of that number in year's tables.
SaleDocument ReadStoredSale(store::Database &db, int year, const QString &number);
PurchaseDocument ReadStoredPurchase(store::Database &db, int year, const QString &number);

// What documents add to the summaries of one year, gathered in memory.
class YearSummary {
 public:
  // Rows of year kept under till's id. The quantities of the lines of weighedBarcodes add up
  // to the gram; the others' by their whole numbers.
  YearSummary(int year, int till, QSet<QString> weighedBarcodes);
  void AddSale(const SaleDocument &sale, int sign);
  void AddPurchase(const PurchaseDocument &purchase, int sign);
  // The goods the sale lines name, whose costs AddSale needs.
  static QList<GoodsKey> GoodsOf(const SaleDocument &sale);
  // Rows gathered so far, over every table.
  qsizetype Size() const;
  // Writes it all; in a rebuild, rebuilt keeps the parts of the year written so far.
  void Write(store::Database &db, const QHash<GoodsKey, GoodsCost> &costs,
             WrittenParts *rebuilt = nullptr);

 private:
  int m_year;
  QString m_yearText;
  QString m_till;
  SummaryRows m_hours;
  SummaryRows m_months;
  SummaryRows m_goodsMonths;
  SummaryRows m_report;
  SummaryRows m_charges;
  SummaryRows m_shares;
  SummaryRows m_state;
  QSet<QString> m_weighedBarcodes;
};

}  // namespace summaries
