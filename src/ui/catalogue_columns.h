#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ui {

// The seventeen columns of a catalogue list (goodsList, goodsList, unpricedList), one per
// column of 商品基本信息 in table order, with their designed widths.
inline QList<QPair<QString, int>> CatalogueColumns() {
  return {{QStringLiteral("商品类别"), 70}, {QStringLiteral("品牌商标"), 100},
          {QStringLiteral("商品条码"), 80}, {QStringLiteral("商品名称"), 150},
          {QStringLiteral("单位"), 36},     {QStringLiteral("规格型号"), 80},
          {QStringLiteral("生产厂家"), 80}, {QStringLiteral("产地"), 90},
          {QStringLiteral("保质期"), 60},   {QStringLiteral("注意事项"), 100},
          {QStringLiteral("重要指标"), 60}, {QStringLiteral("指标"), 60},
          {QStringLiteral("成分"), 100},    {QStringLiteral("厂家电话"), 60},
          {QStringLiteral("拆分数量"), 60}, {QStringLiteral("条码"), 80},
          {QStringLiteral("拆分名称"), 60}};
}

}  // namespace ui
