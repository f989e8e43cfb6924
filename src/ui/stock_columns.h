#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ui {

// The sixteen columns of a category's stock list (stockList, goodsList): the stock
// record without its category, then the two margin columns, with their designed widths.
inline QList<QPair<QString, int>> StockColumns() {
  return {{QStringLiteral("品牌商标"), 80}, {QStringLiteral("条码"), 110},
          {QStringLiteral("代码"), 50},     {QStringLiteral("商品名称"), 150},
          {QStringLiteral("单位"), 40},     {QStringLiteral("规格型号"), 70},
          {QStringLiteral("主要参数"), 70}, {QStringLiteral("参数"), 50},
          {QStringLiteral("进价"), 55},     {QStringLiteral("售价"), 55},
          {QStringLiteral("批发价"), 55},   {QStringLiteral("数量"), 50},
          {QStringLiteral("货值"), 60},     {QStringLiteral("加权平均"), 65},
          {QStringLiteral("毛利率"), 60},   {QStringLiteral("毛利"), 50}};
}

}  // namespace ui
