#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "labels/label_goods.h"
#include "store/shop.h"

// What one shelf label says, as the law on marked prices asks: the goods' name, origin,
// packing size, unit and grade where kept, the price, the member price when members pay
// less, the barcode and the day it was printed.
namespace labels {

// The member price a label shows: the regular members' (普通会员) when their rate is set,
// else that of the first class with a rate (then named, "银卡会员价"). A percent of 100: none.
struct MemberPriceRule {
  QString caption;
  int percent = 100;
};
MemberPriceRule LabelMemberPrice(const store::Shop &shop);

struct LabelContent {
  QString name;
  QStringList facts;  // "产地：山东烟台", "规格：500g", "单位：袋", "等级：一级"
  QString priceCaption;  // "零售价（元）", or per unit of weight "零售价（元/kg）"
  QString price;         // "12.50"
  QString memberLine;    // "会员价：11.88", empty when members pay the same
  QString barcode;
  QString date;  // "2026-05-03"
};

LabelContent ContentOf(const LabelGoods &goods, const MemberPriceRule &memberPrice,
                       const QDate &date);

// A price as a label shows it: with both decimals (2.50), or three when it has them.
QString LabelPriceText(const QString &storedPrice);

}  // namespace labels
