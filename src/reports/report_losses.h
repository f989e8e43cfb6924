#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"

// The closing words of a sales report for whoever may see cost: the period's gross profit (as
// the bar chart's profit series gives it, net of returns), the stock lost in it (损耗: write-offs
// and stock-take differences at the purchase price) and the profit net of that loss.
namespace reports {

// "；毛利：…元，损耗：…元（报损…元，盘亏…元，盘盈…元），扣除损耗后毛利：…元", or the empty text
// for a period without write-offs or stock-take differences. Throws DbError.
QString ProfitAfterLossText(store::Database &db, int type, const QDate &date);

}  // namespace reports
