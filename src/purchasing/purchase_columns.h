#pragma once

#include <QString>
#include <QStringList>

// The fifteen columns of a purchase line as the purchase list purchaseLines holds them (zero-based
// positions), and the mark of a gift line.
namespace purchasing {

enum PurchaseColumn {
  CategoryColumn = 0,   // 商品类别
  BrandColumn,          // 品牌商标
  BarcodeColumn,        // 条码
  NameColumn,           // 商品名称
  UnitColumn,           // 单位
  SpecColumn,           // 规格型号
  MainParameterColumn,  // 主要参数
  ParameterColumn,      // 参数
  PriceColumn,          // 进价 (unit purchase price)
  RetailColumn,         // 零售价
  WholesaleColumn,      // 批发价
  QuantityColumn,       // 数量
  ProductionDateColumn, // 生产日期
  LineTotalColumn,      // 小计
  KindColumn,           // 类型: empty, or GiftText
  PurchaseColumnCount
};

inline const QString GiftText = QStringLiteral("赠品");

// One line of the list: fifteen texts.
using PurchaseLine = QStringList;

inline bool IsGift(const PurchaseLine &line) { return line.value(KindColumn) == GiftText; }

}  // namespace purchasing
