#pragma once

#include <QList>
#include <QString>

#include "labels/label_goods.h"

// Goods as the label rules get them, without a database: a bottle with everything kept, a
// bag with a grade and a long name, goods by weight, and a barcode that is no EAN-13.
inline labels::LabelGoods SampleGoods(const QString &barcode, const QString &name,
                                      const QString &price) {
  labels::LabelGoods g;
  g.barcode = barcode;
  g.name = name;
  g.price = price;
  return g;
}

inline QList<labels::LabelGoods> SampleShelf() {
  labels::LabelGoods cola = SampleGoods(QStringLiteral("6901234567892"), QStringLiteral("可口可乐"),
                                        QStringLiteral("3.5"));
  cola.origin = QStringLiteral("上海");
  cola.packingSize = QStringLiteral("500ml");
  cola.unit = QStringLiteral("瓶");
  labels::LabelGoods rice =
      SampleGoods(QStringLiteral("6920000000012"),
                  QStringLiteral("东北五常稻花香大米真空包装家庭装"), QStringLiteral("89"));
  rice.origin = QStringLiteral("黑龙江五常");
  rice.packingSize = QStringLiteral("5kg");
  rice.unit = QStringLiteral("袋");
  rice.gradeCaption = QStringLiteral("等级");
  rice.grade = QStringLiteral("一级");
  labels::LabelGoods apples =
      SampleGoods(QStringLiteral("2000123"), QStringLiteral("红富士苹果"), QStringLiteral("12.8"));
  apples.origin = QStringLiteral("山东烟台");
  apples.unit = QStringLiteral("kg");
  apples.weighed = true;
  labels::LabelGoods pen =
      SampleGoods(QStringLiteral("PEN-07"), QStringLiteral("中性笔"), QStringLiteral("1.5"));
  pen.unit = QStringLiteral("支");
  return {cola, rice, apples, pen};
}
