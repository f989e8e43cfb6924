#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The tables that keep the year's sales and purchases added up, so the charts and the
// monthly report read a few rows per day or per goods instead of every line of the year.
// They are the program's own tables beside the shop's: year tables made on demand, plus two
// plain tables (the state of the summaries and the purchase prices they were priced at).
namespace summaries {

// How a column of a summary row takes in more of the same key.
enum class Merge {
  Sum,    // a whole number added up (thousandths of a yuan, counts)
  Max,    // the largest whole number seen
  First,  // the lowest rowid of the lines added (FirstText columns follow it)
  FirstText,  // a text of the line with the lowest rowid
};

struct SummaryColumn {
  QString name;
  Merge merge;
};

struct SummaryTable {
  QString name;  // the suffix of a year table, or the name of a plain table
  bool perYear = true;
  QStringList keys;
  QList<SummaryColumn> values;
  // The key columns that split the table into parts a rebuild writes one after another (the
  // month): rows of a part not written yet are new, so they go in without being looked up.
  // None: the whole table is one part.
  QList<int> partKeys = {};
};

// Sale headers by the hour of their 录入时间: amount and number of sales.
const SummaryTable &HourTotals();
// Sale lines by the month of their number: the profit at today's purchase prices, kept as
// its two halves, and the headers' 优惠额度.
const SummaryTable &MonthTotals();
// Sale lines by month and goods (barcode and name): quantity and amount, the inputs the
// month's profit is repriced from when a purchase price changes.
const SummaryTable &GoodsMonths();
// Sale lines by month and barcode: the monthly report's rows.
const SummaryTable &ReportRows();
// Sale lines by month and barcode: what they were charged (thousandths; 不精确 counts lines
// beyond them) and their highest and lowest unit price, so the monthly report's rows add up
// the money taken and know a goods sold at several prices.
const SummaryTable &ReportCharges();
// Category sales, category purchases and supplier purchases by month and by day.
const SummaryTable &ShareGroups();
// Per goods: the stock records and purchase prices the profit halves were last priced at.
const SummaryTable &GoodsCosts();
// Per year: the summaries' version and the last rowid of the sale and purchase tables they
// hold, so a shop written by a program that keeps no summaries is found out at start-up; and
// how many sale lines have a number not of the program's form.
const SummaryTable &SummaryState();

// Every summary table of a year (the per-year ones).
QList<const SummaryTable *> YearSummaryTables();

QString TableName(const SummaryTable &table, int year);

// Whether a table of the shop is one of the summaries (of any year).
bool IsSummaryTable(const QString &table);

// Creates the summary tables of year and the two plain ones when missing, each with a unique
// index on its key; with indexesToo, a table already there that has no such index (copied
// from a shop file) gets it. Joins the caller's transaction when one is open.
void EnsureSummaryTables(store::Database &db, int year, bool indexesToo = false);

// The version the summaries are written in; a shop holding another is rebuilt.
inline const QString SummaryVersion = QStringLiteral("4");

// The key column every summary table but GoodsCosts ends with: the till that wrote the row
// (store/till_registry.h). Each till writes only rows of its own id, so tills selling at
// once never wait for each other's rows; readers add the tills up (till_rows.h).
inline const QString TillKey = QStringLiteral("收银台");

// Whether the table of year, when there, has the columns it is written with now (a table of
// an earlier version has not, and is made afresh by a rebuild).
bool HasCurrentColumns(store::Database &db, const SummaryTable &table, int year);

// Keys of ShareGroups: the source and the grain.
inline const QString CategorySalesSource = QStringLiteral("销售品类");
inline const QString CategoryPurchasesSource = QStringLiteral("进货品类");
inline const QString SupplierSource = QStringLiteral("供货商");
inline const QString MonthGrain = QStringLiteral("月");
inline const QString DayGrain = QStringLiteral("日");

}  // namespace summaries
